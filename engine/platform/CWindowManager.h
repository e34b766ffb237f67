// The window manager over the window layer: creates the window (full screen
// by display mode), runs the message loop, and turns window messages into
// records for the input devices before the application sees the rest.
#pragma once

#include "engine/os/window/CCursor.h"
#include "engine/os/window/CWindow.h"
#include "engine/platform/CCursorDevice.h"
#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/CMouseDevice.h"
#include "engine/platform/IWindowManager.h"
#include "engine/platform/IWindowOperations.h"

#include <memory>

namespace Application {

class IAudioService;

class CWindowManager final : public IWindowManager {
public:
    static constexpr const char* CursorFile = "./graphics/Cursor/Cursor01.cur";

    // The newest manager receives the window's messages.
    CWindowManager();
    ~CWindowManager() override;
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;

    void SetApplication(IApplication* application) override { m_application = application; }
    IApplication* GetApplication() override { return m_application; }
    bool Create(const SWindowParams& params) override;
    const SWindowParams* GetParams() const override { return &m_params; }
    bool IsActive() const override { return m_active; }
    void Show() override;
    void Run() override;
    void Destroy() override;
    Input::CMouseDevice* GetMouse() override { return &m_mouse; }
    Input::CKeyboardDevice* GetKeyboard() override { return &m_keyboard; }
    Input::CCursorDevice* GetCursorDevice() override { return &m_cursorDevice; }

    // Paused and resumed with activation in full screen; not owned, null
    // until the engine start has made it.
    void SetAudio(IAudioService* audio) { m_audio = audio; }
    // Replaces the real display and window operations (null restores them).
    void SetWindowOperations(IWindowOperations* operations);

    // The window procedure's work for one message.
    Os::LRESULT HandleWindowMessage(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value);

private:
    class COsOperations;

    static Os::LRESULT WindowProcedure(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value);
    Os::LRESULT OfferToApplication(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value);
    void OnActivateApp(bool active);
    void OnRawInput(Os::LPARAM handle);

    SWindowParams m_params;
    IApplication* m_application = nullptr;
    std::unique_ptr<Os::CWindow> m_window;
    Input::CMouseDevice m_mouse;
    Input::CKeyboardDevice m_keyboard;
    Input::CCursorDeviceLinear m_cursorDevice;
    Os::SDisplayMode m_fullScreenMode; // switched back to on each activation
    std::unique_ptr<Os::CCursor> m_cursor;
    bool m_active = false; // set only by WM_ACTIVATEAPP
    IAudioService* m_audio = nullptr;
    std::unique_ptr<IWindowOperations> m_osOperations;
    IWindowOperations* m_operations;
};

} // namespace Application

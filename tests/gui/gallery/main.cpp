// The widget gallery: one of every widget on the real runner in a
// 1920 x 1080 window. It prints, one line each on standard output,
//   RECT <GWID name> <left> <top> <right> <bottom>   every widget (window pixels)
//   MSG <code> <word> <long>                         each message reaching the main window
//   STATE <GWID name> <value>                        on exit, the widgets' values
// and ends after --seconds N or when Escape is released. It runs from any
// working folder: it changes to the gallery's installation folder.
#include "app/Cameras.h"
#include "engine/os/Ticks.h"
#include "engine/os/window/MessageQueue.h"
#include "engine/platform/CInputMapper.h"
#include "engine/platform/CKeyboardDevice.h"
#include "engine/platform/Engine.h"
#include "engine/rendering/CCamera.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/GuiTooltip.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/fields/CGUIEditField.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/lists/CGUIRadioGroup.h"
#include "gui/widgets/scrollbars/CGUIScrollbar.h"
#include "tests/gui/gallery/GalleryScene.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Runs the gallery as an application whose callbacks the runner calls. Initialize sets up the GUI,
// fills the widgets and prints their rectangles, Frame then handles time, input and drawing, and
// Shutdown prints the final values before the GUI goes away. Escape, the time limit and an outside
// request all end in m_quitting, which the runner reads through IsQuitting. Output is flushed
// after each group of lines, so a program reading it through a pipe can react while the gallery
// runs.
constexpr unsigned EscapeScanCode = 1;

class CGallery final : public Application::IApplication {
public:
    explicit CGallery(int seconds)
        : m_seconds(seconds)
    {}

    // The arguments go unread here because main has already checked them, and the size is fixed
    // whatever display modes are offered.
    bool Configure(int, char**, const std::vector<Application::SDisplayMode>&) override
    {
        m_config.width = 1920;
        m_config.height = 1080;
        m_config.fullScreen = true;
        return true;
    }

    void Initialize() override
    {
        std::error_code error;
        // Has to come before the GUI is set up, since relative paths are resolved from this
        // folder. The overload with an error code reports a failure there instead of throwing.
        std::filesystem::current_path(KV_GALLERY_DIR, error);
        m_renderer = Application::GetRenderer();
        m_mapper = Application::GetInputMapper();
        Cameras::SetupGui(m_camera, m_config.width, m_config.height);
        m_renderer->SetCamera(&m_camera);
        (void)InitGui(Os::GetActiveWindow(), m_renderer, "Arial", KV_GAME_DIR "/ini/gui.ini");
        WidgetGallery::OpenGallery(12, 8);
        // The rectangles exist only once the gallery is open. They are printed once and not again
        // if a widget moves.
        PrintRects();
        // The clock starts after loading, so the time limit counts from the opened gallery and the
        // first frame does not include the loading time.
        m_start = Os::GetTickCount();
        m_last = m_start;
    }

    bool Shutdown() override
    {
        // Must come before the GUI shuts down, because the values are read from the live widgets.
        PrintStates();
        (void)ShutdownGui();
        return true;
    }

    void Frame() override
    {
        const uint32_t now = Os::GetTickCount();
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 32.
        SetGuiFrameTime(now - m_last);
        m_last = now;
        (void)UpdateGui();
        // Takes in all waiting input within one frame. The released keys are looked at after each
        // update, so an Escape is not lost to a later one.
        while (m_mapper->HasPendingInput()) {
            m_mapper->Update();
            for (unsigned key : m_mapper->GetKeyboard()->GetReleasedKeys()) {
                m_quitting = m_quitting || key == EscapeScanCode;
            }
        }
        Draw();
        // With 5 seconds, the first frame at 5000 ms or later is the last one asked for. 0 means
        // no limit.
        if (m_seconds > 0 && now - m_start >= static_cast<uint32_t>(m_seconds) * 1000u) {
            m_quitting = true;
        }
    }

    void RequestQuit() override { m_quitting = true; }
    bool IsQuitting() override { return m_quitting; }
    Application::SDisplayConfig* GetDisplayConfig() override { return &m_config; }
    std::wstring GetTitle() override { return L"Widget-Galerie"; }

    // The toolkit's notifications: every code from 2304 on and the command.
    bool HandleMessage(const Application::SWindowMessage& message) override
    {
        // Both ends count, so 2304 and 2335 are printed too. Returning true marks the message as
        // handled; others are left to the runner.
        if ((message.message >= 2304 && message.message <= 2335) || message.message == 32769) {
            std::printf("MSG %u %llu %lld\n", message.message, static_cast<unsigned long long>(message.word),
                        static_cast<long long>(message.value));
            std::fflush(stdout);
            return true;
        }
        return false;
    }

    void ScaleCursor(unsigned x, unsigned y, unsigned* outX, unsigned* outY) override
    {
        *outX = x;
        *outY = y;
    }

private:
    void Draw()
    {
        m_renderer->Clear();
        m_renderer->SetCamera(&m_camera);
        m_renderer->ApplyCamera();
        // The order matters: the GUI is rendered into the draw helper's nodes, the list is built
        // from their root, and only then is there something to draw.
        RenderGui();
        m_list.Build(GetGuiState().drawHelper->GetRootNode());
        m_renderer->DrawRenderList(m_list);
        m_renderer->SwapBuffers();
    }

    static void PrintRects()
    {
        for (const char* name : WidgetGallery::WidgetNames()) {
            // A name without an open widget gets no line, so a reader should go by the names and
            // not by the line count.
            if (const CGUIBasicWindow* widget = WidgetGallery::FindWidget(name)) {
                std::printf("RECT %s %d %d %d %d\n", name, widget->GetLeft(), widget->GetTop(), widget->GetRight(),
                            widget->GetBottom());
            }
        }
        std::fflush(stdout);
    }

    static void PrintStates()
    {
        // A cast of a null pointer gives null, so this one test covers both a missing widget and
        // one of another type.
        if (auto* edit = dynamic_cast<CGUIEditField*>(WidgetGallery::FindWidget("GWID_EDITFIELD_GALLERY"))) {
            std::printf("STATE GWID_EDITFIELD_GALLERY %s\n", edit->GetTypedText().c_str());
        }
        if (auto* bar = dynamic_cast<CGUIScrollbar*>(WidgetGallery::FindWidget("GWID_SCROLLBAR_GALLERY"))) {
            std::printf("STATE GWID_SCROLLBAR_GALLERY %g\n", static_cast<double>(bar->GetValue()));
        }
        if (const CGUIBasicWindow* check = WidgetGallery::FindWidget("GWID_CHECKBUTTON_GALLERY")) {
            std::printf("STATE GWID_CHECKBUTTON_GALLERY %d\n", check->GetState());
        }
        if (auto* radio = dynamic_cast<CGUIRadioGroup*>(WidgetGallery::FindWidget("GWID_RADIOGROUP_GALLERY"))) {
            std::printf("STATE GWID_RADIOGROUP_GALLERY %d\n", radio->GetSelection());
        }
        if (auto* list = dynamic_cast<CGUIListField*>(WidgetGallery::FindWidget("GWID_LISTFIELD_GALLERY"))) {
            std::printf("STATE GWID_LISTFIELD_GALLERY %d\n", list->GetSelected());
        }
        std::fflush(stdout);
    }

    Application::SDisplayConfig m_config;
    // Borrowed from the application in Initialize and null until then. The gallery does not delete
    // them.
    Rendering::CRenderer* m_renderer = nullptr;
    Input::CInputMapper* m_mapper = nullptr;
    CCamera m_camera;
    CRenderList m_list;
    int m_seconds;
    uint32_t m_start = 0;
    uint32_t m_last = 0;
    bool m_quitting = false;
};

} // namespace

int main(int argc, char** argv)
{
    int seconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) {
        const char* end = argv[2] + std::strlen(argv[2]);
        const auto [parsed, error] = std::from_chars(argv[2], end, seconds);
        // The parser stops at the first character that does not fit, so "5x" is refused because
        // parsed is not at the end. "-3" parses and is caught by the sign test, and a number too
        // large for int sets the error. "0" is accepted.
        if (error != std::errc{} || parsed != end || seconds < 0) {
            std::fprintf(stderr, "--seconds wants a whole number of seconds\n");
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: kv_widget_gallery [--seconds N]\n");
        return 2;
    }
    CGallery gallery(seconds);
    return Application::RunApplication(argc, argv, &gallery, false, false);
}

// A window placed inside the window that owns it: its record position is
// relative to the owner's top-left corner, and it may be bound to an
// application variable that it shows and changes.
#pragma once

#include "gui/core/CGUIBasicWindow.h"

#include <cstdint>

class CGUIChildWindow : public virtual CGUIBasicWindow {
public:
    // Without an owner the rectangle stays as read.
    CGUIChildWindow(CGUIBasicWindow* owner, const char* name, const char* definitionFile);

    // Positions are relative to the record position (the text stays).
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    // Reads the bound variable into the widget; nothing here.
    virtual void SyncBinding();
    // Stores both binding words and calls SyncBinding.
    void SetBinding(void* variable, uintptr_t extra);

    CGUIBasicWindow* GetOwner() const { return m_owner; }
    int32_t GetDefinitionX() const { return m_definitionX; }
    int32_t GetDefinitionY() const { return m_definitionY; }
    // Later moves of the owner carry the child to this relative position.
    void SetDefinitionPosition(int32_t x, int32_t y);
    void* GetBinding() const { return m_binding; }
    uintptr_t GetBindingExtra() const { return m_bindingExtra; }

protected:
    CGUIBasicWindow* m_owner = nullptr; // not owned; the owner owns this child
    int32_t m_ownerLeft = 0;            // the owner's rectangle when the child was made
    int32_t m_ownerTop = 0;
    int32_t m_ownerRight = 0;
    int32_t m_ownerBottom = 0;
    int32_t m_definitionX = 0;
    int32_t m_definitionY = 0;
    void* m_binding = nullptr;    // an application variable; not owned
    uintptr_t m_bindingExtra = 0; // pointer-sized: some classes keep a window here
};

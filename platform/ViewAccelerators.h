#pragma once

// A view with keys of its own: the frame puts the view's accelerator table before its own while the view is
// the active one, and takes it away when another window becomes active.
class ViewAccelerators {
public:
    virtual ~ViewAccelerators() = default;
    virtual int AcceleratorTableId() const = 0;
};

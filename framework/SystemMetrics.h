// The few sizes of the window system that dialogs ask for by number.
#pragma once

namespace framework {

// SM_CXICON and SM_CYICON: the size of a window's big icon; 0 for anything else.
int GetSystemMetrics(int index);

} // namespace framework

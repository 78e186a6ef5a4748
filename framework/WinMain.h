#pragma once

namespace framework {

// Names the application, reads its command line, starts the toolkit and runs InitInstance.
// When the window system cannot be had, it says why in one line on standard error and returns 1.
int AfxWinMain(int argc, char** argv);

} // namespace framework

// Ravelin's help: the user's guide is the help file, found where the build or the installation
// put it, and each dialog's help context opens it at that dialog's section.
#pragma once

#include "framework/App.h"

#include <QString>

#include <string_view>

namespace ravelin {

// The guide of the program at executablePath: beside it in the build tree, else in the
// documentation folder of its installation; empty when neither is there.
QString FindGuide(std::string_view executablePath);

// Makes the running program's guide the application's help file, with its sections. Without a
// guide the framework's own help file stays.
void InstallHelp(framework::CWinApp& app);

} // namespace ravelin

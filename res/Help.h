// Ravelin's help: the user's guide is the help file, and each dialog's help context opens it at
// that dialog's section.
#pragma once

#include "framework/App.h"
#include "framework/Ids.h"
#include "res/resource.h"

#include <QString>

#include <string_view>

namespace ravelin::res {

// The anchors are the ids of the sections in docs/guide.html.
inline constexpr framework::HelpTopic kHelpTopics[] = {
    {framework::kHelpContextBase + IDD_CONTROL_PANEL, "control-panel"},
    {framework::kHelpContextBase + IDD_ABOUT, "about-box"},
    {framework::kHelpContextBase + IDD_MOTOR_VIEW, "motor-view"},
};

// The guide of the program at executablePath: beside it in the build tree, else in the
// documentation folder of its installation; empty when neither is there.
QString FindGuide(std::string_view executablePath);

// Makes the running program's guide the application's help file, with its sections. Without a
// guide the framework's own help file stays.
void InstallHelp(framework::CWinApp& app);

} // namespace ravelin::res

// Which section of the user's guide answers each dialog's help context.
#pragma once

#include "framework/App.h"
#include "framework/Ids.h"
#include "res/resource.h"

namespace ravelin::res {

// The anchors are the ids of the sections in docs/guide.html; the build makes a page for each.
inline constexpr framework::HelpTopic kHelpTopics[] = {
    {framework::kHelpContextBase + IDD_CONTROL_PANEL, "control-panel"},
    {framework::kHelpContextBase + IDD_ABOUT, "about-box"},
    {framework::kHelpContextBase + IDD_MOTOR_VIEW, "motor-view"},
};

} // namespace ravelin::res

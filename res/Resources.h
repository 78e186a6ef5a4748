// Ravelin's resources: the two dialog templates, the string table and the icon.
#pragma once

#include "framework/Resources.h"

namespace ravelin::res {

extern const framework::DialogTemplate kControlPanelTemplate;
extern const framework::DialogTemplate kAboutTemplate;
// The icon's sizes beside its hand-drawn 16 and 32 px images, drawn from the scalable icon.
inline constexpr int kWindowIconSizesPx[] = {48, 64, 128, 256};

class RavelinResources final : public framework::ResourceModule {
public:
  const framework::DialogTemplate* FindTemplate(int id) const override;
  QIcon LoadIcon(int id) const override;
  QString LoadString(int id) const override;
};

// Installs the resources for the framework to find; for the program and its tests.
void InstallResources();

} // namespace ravelin::res

// Ravelin's resources: the two dialog templates, the string table and the icon.
#pragma once

#include "framework/Resources.h"
#include "framework/Translation.h"

#include <span>
#include <string_view>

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
  QString TemplateText(std::string_view source) const override;
};

// One of Ravelin's texts (res/Texts.h, the templates) in the user's language.
QString Text(std::string_view source);
// The catalogues of translations: ravelin_de.qm, ...
inline constexpr char kTranslationCatalogue[] = "ravelin";
// Each catalogue as this build made it (its SHA-256): a damaged one is not used.
std::span<const framework::CatalogueSum> CatalogueSums();

// Installs the resources for the framework to find; for the program and its tests.
void InstallResources();

} // namespace ravelin::res

// Where the framework finds the program's templates, icons and strings by number.
#pragma once

#include "framework/DialogTemplate.h"

#include <QIcon>
#include <QString>

#include <string_view>

namespace framework {

class ResourceModule {
public:
  virtual ~ResourceModule() = default;
  virtual const DialogTemplate* FindTemplate(int id) const = 0;
  virtual QIcon LoadIcon(int id) const = 0;     // null when there is no such icon
  virtual QString LoadString(int id) const = 0; // empty when there is no such string
  // A text of the templates (caption, control, description) in the user's language.
  virtual QString TemplateText(std::string_view source) const { return QString::fromUtf8(source); }
};

void AfxSetResourceModule(const ResourceModule* module);
// Fails loudly when the program has not installed its resources.
const ResourceModule& AfxGetResourceModule();

} // namespace framework

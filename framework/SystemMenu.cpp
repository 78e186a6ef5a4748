/*
 * Holds a menu as plain data and turns it into a QMenu only to show it; each id travels as its
 * action's data and comes back as the choice.
 */
#include "framework/SystemMenu.h"

#include "framework/FrameworkTexts.h"
#include "framework/Ids.h"
#include "framework/Platform.h"

#include <QMenu>

namespace framework {

bool CMenu::AppendMenu(unsigned flags, unsigned id, const QString& text) {
  // The separator bit wins: id and text are then ignored.
  if (flags & MF_SEPARATOR)
    items_.push_back({.separator = true, .id = 0, .text = {}});
  else
    items_.push_back({.id = id, .text = text});
  return true;
}

CMenu DefaultSystemMenu() {
  CMenu menu;
  menu.AppendMenu(CMenu::MF_STRING, SC_MOVE, texts::Tr(texts::kMenuMove));
  menu.AppendMenu(CMenu::MF_SEPARATOR);
  menu.AppendMenu(CMenu::MF_STRING, SC_CLOSE, texts::Tr(texts::kMenuClose));
  return menu;
}

std::optional<unsigned> TrackSystemMenu(const CMenu& model, QWidget* owner, QPoint globalPos) {
  QMenu menu(owner);
  for (const CMenu::Item& item : model.Items()) {
    if (!item.separator && SystemCommandOf(item.id) == SC_MOVE && !CanMoveFromMenu())
      continue; // never an entry that does nothing
    if (item.separator) {
      // A separator is dropped while nothing stands above it: when Move is left out, the default
      // menu starts with Close, not a line.
      if (!menu.isEmpty())
        menu.addSeparator();
    } else {
      QAction* action = menu.addAction(item.text);
      action->setData(item.id);
    }
  }
  if (QAction* chosen = menu.exec(globalPos))
    return chosen->data().toUInt();
  return std::nullopt;
}

} // namespace framework

// The system menu. Linux window managers offer no window menu that a program can extend, so the
// framework draws its own: "Move" and "Close", then whatever the dialog appends.
#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace framework {

class CMenu {
public:
  enum Flags : unsigned { MF_STRING = 0, MF_SEPARATOR = 0x800 };
  struct Item {
    bool separator = false;
    unsigned id = 0;
    QString text;
  };
  bool AppendMenu(unsigned flags, unsigned id = 0, const QString& text = {});
  std::span<const Item> Items() const { return items_; }

private:
  std::vector<Item> items_;
};

// A window's menu as the window system gives it, before the dialog adds to it.
CMenu DefaultSystemMenu();

// Pops the menu up at globalPos and waits for a choice: the chosen item's command, if any.
std::optional<unsigned> TrackSystemMenu(const CMenu& menu, QWidget* owner, QPoint globalPos);

} // namespace framework

// The texts of four GPIO lines as the port (--port gpio:CHIP:L0,L1,L2,L3), beside the parallel
// port's in Texts.h. Placeholders as there: filled in one pass.
#pragma once

#include <QtGlobal>

#include <string_view>

namespace ravelin::res {

// A refused --port gpio:... ends with the chips there are, or the chosen chip's lines.
// %1 in these: the value as given.
inline constexpr std::string_view kGpioArgNoChip =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: no GPIO chip named (give gpio:CHIP:L0,L1,L2,L3)");
inline constexpr std::string_view kGpioArgNoLines =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: no lines after the chip (give gpio:CHIP:L0,L1,L2,L3)");
inline constexpr std::string_view kGpioArgEmptyLine =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: a line in the list is empty");
inline constexpr std::string_view kGpioArgNotFour = QT_TRANSLATE_NOOP(
    "Ravelin", "--port %1: give exactly four lines, for coil lines 0 to 3 in that order");
inline constexpr std::string_view kGpioArgTwice =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: a line is given twice");
inline constexpr std::string_view kGpioArgNoSuchChip =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: no GPIO chip has that device or label");
inline constexpr std::string_view kGpioArgSameLabel = QT_TRANSLATE_NOOP(
    "Ravelin", "--port %1: more than one GPIO chip has that label: give the chip's device");
// %2: the line as given.
inline constexpr std::string_view kGpioArgNoSuchLine =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: the chip has no line %2");
inline constexpr std::string_view kGpioArgSameName = QT_TRANSLATE_NOOP(
    "Ravelin", "--port %1: more than one line of the chip is named %2: give its offset");
// %2: the line as given, %3: its offset.
inline constexpr std::string_view kGpioArgSameLine =
    QT_TRANSLATE_NOOP("Ravelin", "--port %1: %2 is line %3, which is given before");
// %1: what was wrong, %2: the chips (kGpioChipListed, joined).
inline constexpr std::string_view kGpioChipsRefused =
    QT_TRANSLATE_NOOP("Ravelin", "%1. GPIO chips: %2. See --help.");
// %1: what was wrong, %2: the chip's device, %3: its label, %4: its lines (kGpioLineListed).
inline constexpr std::string_view kGpioLinesRefused =
    QT_TRANSLATE_NOOP("Ravelin", "%1. Lines of %2 (%3): %4. See --help.");
// One chip: %1: its device, %2: its label, %3: its number of lines.
inline constexpr std::string_view kGpioChipListed =
    QT_TRANSLATE_NOOP("Ravelin", "%1 \"%2\" (%3 lines)");
// A chip's device that could not be asked: %1: the device, %2: why.
inline constexpr std::string_view kGpioChipUnread =
    QT_TRANSLATE_NOOP("Ravelin", "%1 (not readable: %2)");
inline constexpr std::string_view kGpioChipNotAChip =
    QT_TRANSLATE_NOOP("Ravelin", "%1 (not a GPIO chip)");
inline constexpr std::string_view kGpioNoChips =
    QT_TRANSLATE_NOOP("Ravelin", "none (no /dev/gpiochipN)");
// One line: %1: its offset, %2: its name.
inline constexpr std::string_view kGpioLineListed = QT_TRANSLATE_NOOP("Ravelin", "%1 %2");
inline constexpr std::string_view kGpioLineUnnamed = QT_TRANSLATE_NOOP("Ravelin", "%1 (no name)");
// Follows kGpioLineListed or kGpioLineUnnamed. %1: the consumer.
inline constexpr std::string_view kGpioLineUsedBy = QT_TRANSLATE_NOOP("Ravelin", " used by %1");
inline constexpr std::string_view kGpioUnnamedConsumer =
    QT_TRANSLATE_NOOP("Ravelin", "an unnamed consumer");

// Why the lines could not be had, and what to do: what happened, a line break, what to do.
// %1: the chip as given.
inline constexpr std::string_view kGpioNoChip = QT_TRANSLATE_NOOP(
    "Ravelin",
    "No GPIO chip %1 was found.\n"
    "GPIO chips: %2. Start Ravelin with --port gpio:CHIP:L0,L1,L2,L3, the chip by its device "
    "or label.");
inline constexpr std::string_view kGpioSameLabel = QT_TRANSLATE_NOOP(
    "Ravelin", "More than one GPIO chip is labelled %1: %2.\n"
               "Start Ravelin with --port gpio:CHIP:L0,L1,L2,L3, the chip by its device.");
// %1: the chip's device, %2: the line as given, %3: the chip's lines.
inline constexpr std::string_view kGpioNoLine =
    QT_TRANSLATE_NOOP("Ravelin", "The GPIO chip %1 has no line %2.\n"
                                 "Its lines: %3.");
inline constexpr std::string_view kGpioSameName =
    QT_TRANSLATE_NOOP("Ravelin", "More than one line of the GPIO chip %1 is named %2.\n"
                                 "Give the line by its offset. Its lines: %3.");
inline constexpr std::string_view kGpioSameLine =
    QT_TRANSLATE_NOOP("Ravelin", "The lines given for the GPIO chip %1 name one line twice (%2).\n"
                                 "Give four different lines. Its lines: %3.");
// %1: what was wrong with the value (a kGpioArg text).
inline constexpr std::string_view kGpioBadArgument = QT_TRANSLATE_NOOP("Ravelin", "%1.");
// %1: the device file, %2: what is there (a kFound text of Texts.h).
inline constexpr std::string_view kGpioNotAChip = QT_TRANSLATE_NOOP(
    "Ravelin",
    "%1 is not a GPIO chip: it is %2. Ravelin did not use it.\n"
    "The kernel makes /dev/gpiochipN as character devices that answer as a GPIO chip: remove "
    "what is at %1, or give the chip by its label.");
// %2: the system's reason.
inline constexpr std::string_view kGpioNotAChipAnswer = QT_TRANSLATE_NOOP(
    "Ravelin", "%1 is not a GPIO chip: it is a character device that does not answer as one (%2). "
               "Ravelin did not use it.\n"
               "Give the chip by its label, or another /dev/gpiochipN.");
// %1: the chip's device, or the chips that could not be opened.
inline constexpr std::string_view kGpioPermission = QT_TRANSLATE_NOOP(
    "Ravelin",
    "Permission denied on %1.\n"
    "On Raspberry Pi OS, add your user to group gpio (sudo usermod -aG gpio $USER), then log "
    "out and in again. Elsewhere, a udev rule gives a group the chips, for example "
    "SUBSYSTEM==\"gpio\", KERNEL==\"gpiochip*\", GROUP=\"gpio\", MODE=\"0660\" in "
    "/etc/udev/rules.d/60-gpio.rules; then add your user to that group.");
// %1: the chip's device, %2: the held lines (kGpioHeldLine, joined).
inline constexpr std::string_view kGpioBusy = QT_TRANSLATE_NOOP(
    "Ravelin",
    "A line of the GPIO chip %1 is in use: %2.\n"
    "End the program or unload the driver that holds it, or choose other lines; then start "
    "Ravelin again.");
// %1: the line (kGpioLineListed or kGpioLineUnnamed), %2: who holds it.
inline constexpr std::string_view kGpioHeldLine = QT_TRANSLATE_NOOP("Ravelin", "line %1 by %2");
// %2: the system's reason.
inline constexpr std::string_view kGpioOther =
    QT_TRANSLATE_NOOP("Ravelin", "Could not request the lines of the GPIO chip %1: %2.");
// %1: why the lines could not be had (one of the texts above).
inline constexpr std::string_view kGpioNotice = QT_TRANSLATE_NOOP(
    "Ravelin", "%1\n"
               "\n"
               "The panel works without the GPIO lines, but no coil pattern reaches the motor.");
// %1: the system's reason.
inline constexpr std::string_view kGpioWriteFailed = QT_TRANSLATE_NOOP(
    "Ravelin",
    "Could not write to the GPIO lines: %1. The coil lines may not show the pattern on the "
    "panel.");
inline constexpr std::string_view kMotorNoGpio =
    QT_TRANSLATE_NOOP("Ravelin", "simulated: no GPIO lines");
// In the motor view, for a coil wired to a GPIO line: %1: the coil line, %2: the GPIO line's
// name or offset.
inline constexpr std::string_view kMotorCoilGpioLabel = QT_TRANSLATE_NOOP("Ravelin", "line %1\n%2");
inline constexpr std::string_view kMotorCoilGpioOn = QT_TRANSLATE_NOOP("Ravelin", "line %1 (%2)");
// A GPIO line with no name in the motor view: %1: its offset.
inline constexpr std::string_view kMotorGpioOffset = QT_TRANSLATE_NOOP("Ravelin", "offset %1");

} // namespace ravelin::res

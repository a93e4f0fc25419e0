#pragma once

#include <QAccessible>

#include <functional>

class QAbstractButton;
class QWidget;

// Keyboard and screen-reader access for the kit's custom-painted controls. A painted control
// has no native focus look and, unless it is a QAbstractButton, no accessible role, so these
// give it both: Tab reaches it, a ring in the accent colour shows while it holds focus that came
// from the keyboard (never after a mouse press), Space and Enter activate it, and screen readers
// see the given role with its accessible name (the tool tip when no name was set).
namespace orvo::kit {

// For painted QAbstractButtons: adds the ring and Enter (Space already clicks them).
void enableKeyboard(QAbstractButton *button, qreal ringRadius);

// For painted QWidgets that act on a tap: `activate` runs on Space or Enter, and on the screen
// reader's press action.
void enableKeyboard(QWidget *control, QAccessible::Role role, std::function<void()> activate,
                    qreal ringRadius);

// For painted bars of choices (segments, swatches): the arrow keys move the choice by `step`
// (-1 previous, +1 next; mirrored for right-to-left layouts). The accessible name should say
// what is chosen now.
void enableKeyboardChoice(QWidget *control, QAccessible::Role role, std::function<void(int)> step,
                          qreal ringRadius);

// For painted read-only text (badges, amounts, captions): readers see it as static text.
void exposeText(QWidget *widget, const QString &text);

// For controls whose role carries a state (a radio card, a selected tab): what readers announce
// as checked. Only for controls given a role by enableKeyboard.
void setAccessibleChecked(QWidget *control, bool checked);

// Whether the control shows its keyboard focus ring now.
bool showsFocusRing(const QWidget *control);

} // namespace orvo::kit

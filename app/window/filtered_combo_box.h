#pragma once
// A long list of names (hundreds of boat classes) that the user narrows by
// typing: every name holding the typed text, in any case, pops up to choose
// from. Text that names no entry is not kept: leaving the field shows the
// chosen entry again, so the list never claims a class that is not loaded.

class QComboBox;

namespace corvane {

void MakeFilterable(QComboBox& box);

}  // namespace corvane

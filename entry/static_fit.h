// Widening the value statics of a dialog laid out as a grid, so that every value is shown whole
// however long its text grows.
#pragma once

#include "platform/types.h"

// Each static of the ids first to first + count - 1 that its text outgrows widens to the right,
// together with the statics of its column; the controls right of the column move along where they
// share its rows, and the dialog grows to keep its right margin, with its OK button kept central.
void WidenStaticsToFit(HWND dialog, int firstId, int count);

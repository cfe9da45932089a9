#include "runtime/WindowHelpers.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace runtime {

using namespace vcl;

void DistributeControlsVertically(TControl* edit, int topMargin, int bottomMargin) {
    if (!edit || !edit->Parent()) return;
    TWinControl* parent = edit->Parent();
    std::vector<TControl*> column;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c->Visible() && std::abs(c->Left() - edit->Left()) <= 2) column.push_back(c);
    }
    if (column.empty()) return;
    std::stable_sort(column.begin(), column.end(),
                     [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    int used = 0;
    for (TControl* c : column)
        used += c->Height();
    const int free = parent->ClientHeight() - topMargin - bottomMargin - used;
    const int gaps = static_cast<int>(column.size()) - 1;
    int top = topMargin;
    int remainder = gaps > 0 ? free - (free / gaps) * gaps : 0;
    for (std::size_t i = 0; i < column.size(); ++i) {
        TControl* c = column[i];
        c->SetTop(top);
        top += c->Height();
        if (gaps > 0 && i + 1 < column.size()) {
            top += free / gaps;
            if (remainder > 0) {  // the pixels that do not divide go to the first gaps
                ++top;
                --remainder;
            }
        }
    }
}

void SimulateKeyPress(HWND window, WORD key) {
    SendMessage(window, WM_KEYDOWN, key, 1);
    SendMessage(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void ProcessPaintMessages() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

}  // namespace runtime

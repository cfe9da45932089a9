#pragma once
// The suite's edit of a whole number with up and down arrows at its right end, with the
// look and captions of the base edit. Bounds apply only when MinValue and MaxValue differ.

#include <string>

#include "ui/NbxEdit.h"

class QToolButton;
class QWidget;

namespace ui {

class TNbxSpinEdit : public TNbxBaseEdit {
  public:
    explicit TNbxSpinEdit(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxSpinEdit"; }

    int MinValue() const { return minValue_; }
    void SetMinValue(int v) { minValue_ = v; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v) { maxValue_ = v; }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    // Off: nothing can be typed, only the arrows change the value.
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool v) { editorEnabled_ = v; }

    // The text as a number; MinValue when it is none.
    int Value() const;
    // Clamped to the bounds, written as text.
    void SetValue(int value);

    virtual bool IsValidChar(char32_t key);
    virtual void UpClick(vcl::TObject* sender);
    virtual void DownClick(vcl::TObject* sender);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    void SetBounds(int left, int top, int width, int height) override;

  protected:
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void InputPaste() override;
    void InputCut() override;
    void DoExit() override;

  private:
    int Clamped(int value) const;
    void Step(int delta);
    void PlaceButton();
    QWidget* spin_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    bool editorEnabled_ = true;
};

}  // namespace ui

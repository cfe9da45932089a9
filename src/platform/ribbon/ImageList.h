#pragma once
// A list of square pictures of one size, addressed by index. Pictures added with a mask
// colour have that colour's pixels made transparent.

#include <QImage>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace ribbon {

class TImageList {
  public:
    explicit TImageList(int size = 16) : size_(size) {}
    int Size() const { return size_; }
    int Count() const { return static_cast<int>(images_.size()); }
    // The picture of an index; an empty transparent one outside the list.
    QImage Image(int index) const;
    // Appends the picture, scaled to the list's size when it differs; its index.
    int Add(const QImage& image);
    int AddMasked(const QImage& image, vcl::TColor mask);
    void Clear() { images_.clear(); }

  private:
    int size_;
    std::vector<QImage> images_;
};

// The picture with every pixel of the colour made transparent.
QImage MaskedImage(const QImage& image, vcl::TColor mask);

}  // namespace ribbon

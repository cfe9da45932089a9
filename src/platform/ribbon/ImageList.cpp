/*
 * Keeps pictures in one size and pixel format, so that a caller can ask for an index without
 * checking it: what is appended is converted to ARGB32 and scaled, and a masked picture first
 * loses the pixels of its mask colour.
 */
#include "platform/ribbon/ImageList.h"

namespace ribbon {

QImage TImageList::Image(int index) const {
    if (index < 0 || index >= Count()) {
        QImage empty(size_, size_, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
    return images_[static_cast<std::size_t>(index)];
}

int TImageList::Add(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // A picture that cannot be converted still takes a place, so the index given back stays
    // usable.
    if (img.isNull()) {
        img = QImage(size_, size_, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
    } else if (img.width() != size_ || img.height() != size_) {
        img = img.scaled(size_, size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    images_.push_back(img);
    return Count() - 1;
}

int TImageList::AddMasked(const QImage& image, vcl::TColor mask) {
    return Add(MaskedImage(image, mask));
}

QImage MaskedImage(const QImage& image, vcl::TColor mask) {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // The colour holds red in its lowest byte: 0x0000FF gives red 255, green 0 and blue 0.
    const QRgb key = qRgb(mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) == 255) line[x] = 0;
    }
    return img;
}

}  // namespace ribbon

#pragma once
// For the screenshot tests run under a real (virtual) display: the picture of a window saved
// into the folder the screenshot run names, and checked for holding more than a few colours.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>
#include <iostream>
#include <string>

#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"

namespace vcl::testing {

// Saves `image` as `file`; `what` names it when it looks empty.
inline void SaveScreenshot(const QImage& image, const std::string& file, const std::string& what) {
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << what << " looks empty";
    std::cout << "screenshot: " << file << std::endl;
}

// Shows the form, lets it paint, saves its picture as `file` and hides it again.
inline void ShootForm(TForm& form, const std::string& file, const std::string& what) {
    form.Show();
    Pump(300);
    SaveScreenshot(form.Widget()->grab().toImage(), file, what);
    form.Hide();
}

}  // namespace vcl::testing

#include "support/Screenshot.h"
#include "ui/shell/tray/TrayIconPainter.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The icon drawn over a tray of `tray`, as the tray host composes it.
QImage onTray(const QImage& icon, const QColor& tray)
{
    QImage out(icon.size(), QImage::Format_RGB32);
    out.fill(tray);
    QPainter p(&out);
    p.drawImage(0, 0, icon);
    return out;
}

// The largest difference in lightness between any pixel and the tray.
int contrast(const QImage& shown, const QColor& tray)
{
    int most = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            most = std::max(most, std::abs(qGray(shown.pixel(x, y)) - qGray(tray.rgb())));
    }
    return most;
}
} // namespace

// Every form of the icon stands out on a light tray (trayer's grey, a white XFCE or MATE panel)
// and on a dark one; the dimmed form is fainter but still seen.
TEST(TrayIconContrastTest, EveryFormStandsOutOnLightAndDarkTrays)
{
    struct Tray
    {
        const char* name;
        QColor colour;
    } trays[] = {{"light", QColor("#D9D9D9")}, {"white", QColor("#FFFFFF")}, {"dark", QColor("#2B2B2E")}};
    struct Form
    {
        const char* name;
        bool filled, dimmed;
        int atLeast;
    } forms[] = {{"on", true, false, 120}, {"off", false, false, 120}, {"dimmed", false, true, 45}};
    for (const Tray& tray : trays) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(tray.name) + " " + form.name);
            for (int size : {16, 22, 24}) {
                const QImage shown = onTray(TrayIconPainter::paint(size, form.filled, form.dimmed), tray.colour);
                EXPECT_GE(contrast(shown, tray.colour), form.atLeast) << size << " px";
                if (size == 22)
                    Screenshot::save(shown.scaled(88, 88), QStringLiteral("tray-icon-%1-%2").arg(tray.name, form.name));
            }
        }
    }
}

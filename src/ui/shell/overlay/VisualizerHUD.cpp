#include "ui/shell/overlay/VisualizerHUD.h"

#include "platform/Clock.h"
#include "ui/shell/overlay/VisualizerModel.h"
#include "ui/shell/overlay/VisualizerStyle.h"
#include "ui/shell/style/FontFamilies.h"
#include "ui/shell/style/ThemeStore.h"

#include <QCache>
#include <QEasingCurve>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

qreal spring(double progress)
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::OutBack);
        c.setOvershoot(VisualizerHUD::kOvershoot);
        return c;
    }();
    return curve.valueForProgress(progress);
}

qreal easeOut(double progress)
{
    return progress * (2 - progress);
}

// Progress of an animation that started at `start` and lasts `duration`, or 1 when it is over.
double progressOf(double start, double duration, double now)
{
    return std::clamp((now - start) / duration, 0.0, 1.0);
}

// A keycap on its way in or out at one of the scales it passes, drawn once: a smooth scale at
// every frame would cost more than all the rest of the frame. Steps of 1/64 are under a pixel.
constexpr int kScaleSteps = 64;

QImage scaledPicture(const QImage& picture, int step)
{
    static QCache<QPair<qint64, int>, QImage> scaled(4 << 20);
    const QPair<qint64, int> key(picture.cacheKey(), step);
    if (const QImage* image = scaled.object(key))
        return *image;
    const qreal scale = qreal(step) / kScaleSteps;
    QImage image =
        picture.scaled((QSizeF(picture.size()) * scale).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(picture.devicePixelRatio());
    scaled.insert(key, new QImage(image), int(image.sizeInBytes()));
    return image;
}

bool near(qreal a, qreal b, qreal tolerance)
{
    return std::abs(a - b) < tolerance;
}

} // namespace

VisualizerHUD::VisualizerHUD(VisualizerModel& model, ThemeStore& theme, Clock& clock, QObject* parent)
    : QObject(parent), m_model(model), m_theme(theme), m_clock(clock)
{
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { inserted(first, last); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { removed(first, last); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        for (const Cap& cap : m_caps)
            m_stale += cap.drawn;
        m_caps.clear();
        inserted(0, m_model.rowCount() - 1);
        settle();
    });
    connect(&model, &VisualizerModel::capSizeChanged, this, &VisualizerHUD::restyle);
    connect(&model, &VisualizerModel::positionChanged, this, [this] { relayout(false); });
    connect(&theme, &ThemeStore::paletteChanged, this, &VisualizerHUD::restyle);
    // Keycaps already in the model are simply there.
    inserted(0, model.rowCount() - 1);
    settle();
}

void VisualizerHUD::settle()
{
    for (Cap& cap : m_caps) {
        cap.enterStart = -1;
        cap.scale = 1;
        cap.opacity = 1;
        cap.rise = 0;
    }
}

VisualizerHUD::~VisualizerHUD() = default;

void VisualizerHUD::setSize(const QSize& size)
{
    if (size == m_size)
        return;
    m_size = size;
    relayout(false);
}

void VisualizerHUD::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == m_ratio)
        return;
    m_ratio = ratio;
    restyle();
}

KeycapLook VisualizerHUD::lookOf(const QString& label, bool isShortcut) const
{
    const QColor accent = m_theme.accentColor(0);
    return KeycapLook{
        label,
        m_model.capSize(),
        FontFamilies::rounded(),
        VisualizerStyle::baseColor(isShortcut, accent),
        VisualizerStyle::topColor(isShortcut, accent),
        VisualizerStyle::labelColor(isShortcut, m_theme.onAccent(), m_theme.text(), m_theme.background())};
}

void VisualizerHUD::inserted(int first, int last)
{
    if (first > last)
        return;
    const double now = m_clock.now();
    // The i-th keycap of the model is the i-th one that is not leaving.
    auto at = [this](int row) {
        int live = 0;
        for (auto it = m_caps.begin(); it != m_caps.end(); ++it)
            if (!it->leaving() && live++ == row)
                return it;
        return m_caps.end();
    };
    for (int row = first; row <= last; ++row) {
        const VisualizerModel::Chip& chip = m_model.chips()[std::size_t(row)];
        Cap cap;
        cap.isShortcut = chip.isShortcut;
        cap.look = lookOf(chip.label, chip.isShortcut);
        cap.size = KeycapPicture::size(cap.look);
        cap.picture = KeycapPicture::draw(cap.look, m_ratio);
        cap.x = std::nan("");
        cap.enterStart = now;
        cap.scale = kEnterScale;
        cap.opacity = 0;
        cap.rise = kEnterRise;
        m_caps.insert(at(row), std::move(cap));
    }
    relayout(true);
}

void VisualizerHUD::removed(int first, int last)
{
    const double now = m_clock.now();
    int live = 0;
    for (Cap& cap : m_caps) {
        if (cap.leaving())
            continue;
        const int row = live++;
        if (row < first || row > last)
            continue;
        step(cap, now);
        cap.leaveStart = now;
        cap.leaveScale = cap.scale;
        cap.leaveOpacity = cap.opacity;
        cap.slideStart = -1;
        cap.enterStart = -1;
    }
    relayout(true);
}

void VisualizerHUD::restyle()
{
    for (Cap& cap : m_caps) {
        cap.look = lookOf(cap.look.label, cap.isShortcut);
        cap.size = KeycapPicture::size(cap.look);
        cap.picture = KeycapPicture::draw(cap.look, m_ratio);
    }
    relayout(false);
}

qreal VisualizerHUD::rowY() const
{
    const qreal cap = m_model.capSize();
    return m_model.position() == QLatin1String("topRight") ? kPadding : m_size.height() - cap - kPadding;
}

QRectF VisualizerHUD::rowRect() const
{
    qreal width = 0;
    int count = 0;
    for (const Cap& cap : m_caps)
        if (!cap.leaving())
            width += cap.size.width() + (count++ ? kSpacing : 0);
    const QString position = m_model.position();
    qreal x = m_size.width() - width - kPadding;
    if (position == QLatin1String("bottomLeft"))
        x = kPadding;
    else if (position == QLatin1String("bottomCenter"))
        x = std::round((m_size.width() - width) / 2);
    return {x, rowY(), width, m_model.capSize()};
}

void VisualizerHUD::relayout(bool animate)
{
    const double now = m_clock.now();
    if (!animate) {
        // A new size, place or look shows at once: nothing is on its way any more.
        for (Cap& cap : m_caps) {
            cap.slideStart = -1;
            m_stale += cap.drawn;
            cap.visible = false;
        }
        std::erase_if(m_caps, [](const Cap& cap) { return cap.leaving(); });
    }
    qreal x = rowRect().x();
    for (Cap& cap : m_caps) {
        if (cap.leaving())
            continue;
        const qreal target = x;
        x += cap.size.width() + kSpacing;
        if (std::isnan(cap.x) || !animate) {
            cap.x = target;
            continue;
        }
        const qreal settled = cap.slideStart >= 0 ? cap.slideTo : cap.x;
        if (settled == target)
            continue;
        step(cap, now);
        cap.slideFrom = cap.x;
        cap.slideTo = target;
        cap.slideStart = now;
    }
    emit changed();
}

void VisualizerHUD::step(Cap& cap, double now) const
{
    if (cap.slideStart >= 0) {
        const double p = progressOf(cap.slideStart, kSpringSeconds, now);
        cap.x = cap.slideFrom + (cap.slideTo - cap.slideFrom) * spring(p);
        if (p >= 1) {
            cap.x = cap.slideTo;
            cap.slideStart = -1;
        }
    }
    if (cap.enterStart >= 0) {
        const double p = progressOf(cap.enterStart, kSpringSeconds, now);
        const qreal s = spring(p);
        cap.scale = kEnterScale + (1 - kEnterScale) * s;
        cap.opacity = p;
        cap.rise = kEnterRise * (1 - s);
        if (p >= 1) {
            cap.scale = 1;
            cap.rise = 0;
            cap.enterStart = -1;
        }
    }
    if (cap.leaveStart >= 0) {
        const qreal q = easeOut(progressOf(cap.leaveStart, kFadeSeconds, now));
        cap.opacity = cap.leaveOpacity * (1 - q);
        cap.scale = cap.leaveScale + (kLeaveScale - cap.leaveScale) * q;
    }
}

QRectF VisualizerHUD::placeOf(const Cap& cap) const
{
    const QSizeF size = cap.size * cap.scale;
    QPointF centre(cap.x + cap.size.width() / 2, rowY() + cap.rise + cap.size.height() / 2);
    QPointF topLeft = centre - QPointF(size.width() / 2, size.height() / 2);
    if (cap.scale == 1) {
        // On whole device pixels while it only moves, so a keycap at rest is as sharp as drawn.
        topLeft = snapped(topLeft);
    }
    return {topLeft, size};
}

QPointF VisualizerHUD::snapped(const QPointF& point) const
{
    return {std::round(point.x() * m_ratio) / m_ratio, std::round(point.y() * m_ratio) / m_ratio};
}

QRect VisualizerHUD::boundsOf(const QRectF& place, qreal scale)
{
    const QPointF origin = KeycapPicture::origin() * scale;
    const QRectF picture(place.topLeft() - origin,
                         place.size() + QSizeF(2 * origin.x(), 2 * origin.y() + KeycapPicture::kShadowDrop * scale));
    return picture.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion VisualizerHUD::advance()
{
    const double now = m_clock.now();
    QRegion dirty = m_stale;
    m_stale = {};
    for (auto it = m_caps.begin(); it != m_caps.end();) {
        Cap& cap = *it;
        step(cap, now);
        if (cap.leaving() && now - cap.leaveStart >= kFadeSeconds) {
            dirty += cap.drawn;
            it = m_caps.erase(it);
            continue;
        }
        const QRectF place = placeOf(cap);
        const bool shows = cap.opacity > 0;
        // A change of less than a tenth of a pixel or of one step of alpha draws nothing new.
        const qreal tolerance = 0.1 / m_ratio;
        const bool same = cap.visible == shows && near(place.x(), cap.drawnAt.x(), tolerance) &&
                          near(place.y(), cap.drawnAt.y(), tolerance) &&
                          near(place.width(), cap.drawnAt.width(), tolerance) &&
                          near(cap.scale, cap.drawnScale, 1e-3) && (cap.scale == 1) == (cap.drawnScale == 1) &&
                          std::lround(cap.opacity * 255) == std::lround(cap.drawnOpacity * 255);
        if (!same) {
            dirty += cap.drawn;
            cap.drawnAt = place;
            cap.drawnOpacity = cap.opacity;
            cap.drawnScale = cap.scale;
            cap.visible = shows;
            cap.drawn = shows ? boundsOf(place, cap.scale) : QRect();
            dirty += cap.drawn;
        }
        ++it;
    }
    return dirty;
}

bool VisualizerHUD::moving() const
{
    return std::any_of(m_caps.begin(), m_caps.end(), [](const Cap& cap) {
        return cap.slideStart >= 0 || cap.enterStart >= 0 || cap.leaveStart >= 0;
    });
}

QRectF VisualizerHUD::extent() const
{
    QRectF area = rowRect();
    for (const Cap& cap : m_caps) {
        if (cap.visible)
            area |= cap.drawnAt;
        if (cap.slideStart >= 0)
            area |= QRectF(QPointF(cap.slideTo, rowY()), cap.size);
    }
    return area;
}

std::vector<VisualizerHUD::Sprite> VisualizerHUD::sprites(const QRegion& area) const
{
    std::vector<Sprite> list;
    for (const Cap& cap : m_caps) {
        if (cap.visible && area.intersects(cap.drawn))
            list.push_back({cap.picture, cap.drawnAt.topLeft() - KeycapPicture::origin() * cap.drawnScale,
                            cap.drawnScale, cap.drawnOpacity});
    }
    return list;
}

void VisualizerHUD::paint(QPainter& painter, const QRegion& area) const
{
    for (const Sprite& sprite : sprites(area)) {
        painter.setOpacity(sprite.opacity);
        QImage picture = sprite.picture;
        qreal scale = sprite.scale;
        if (scale != 1) {
            const int step = std::max(1, int(std::lround(scale * kScaleSteps)));
            picture = scaledPicture(sprite.picture, step);
            scale = qreal(step) / kScaleSteps;
        }
        // The picture of the nearest step keeps the keycap's own corner where the exact scale put it.
        const QPointF at = sprite.at + (KeycapPicture::origin() * (sprite.scale - scale));
        painter.drawImage(snapped(at), picture);
    }
    painter.setOpacity(1);
}

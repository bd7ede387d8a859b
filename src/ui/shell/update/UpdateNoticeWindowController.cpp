#include "ui/shell/update/UpdateNoticeWindowController.h"

#include "desktop/UpdateChecker.h"
#include "ui/shell/style/UiEngine.h"

#include <QQuickWindow>

UpdateNoticeWindowController::UpdateNoticeWindowController(UpdateChecker& updater, DesktopServices& desktop,
                                                           QObject* parent)
    : QObject(parent), m_model(desktop, updater.currentVersion())
{
    // The daily check's find shows without taking the keyboard from what the user types in.
    connect(&updater, &UpdateChecker::updateAvailable, this,
            [this, &updater](const QString& version, const QUrl& page) {
                m_model.found(version, page);
                show(updater.userAsked());
            });
    connect(&updater, &UpdateChecker::upToDate, this, [this, &updater] {
        if (updater.userAsked()) {
            m_model.upToDate();
            show(true);
        }
    });
    connect(&updater, &UpdateChecker::checkFailed, this, [this, &updater](const QString& reason) {
        if (updater.userAsked()) {
            m_model.failed(reason);
            show(true);
        }
    });
    connect(&m_model, &UpdateNoticeModel::dismissed, this, [this] {
        if (m_window)
            m_window->close();
    });
}

UpdateNoticeWindowController::~UpdateNoticeWindowController() = default;

void UpdateNoticeWindowController::show(bool takeFocus)
{
    if (!m_window) {
        QObject* object = UiEngine::create(QUrl(QStringLiteral("qrc:/Sonvyl/Shell/UpdateNoticeWindow.qml")),
                                           {{QStringLiteral("model"), QVariant::fromValue(&m_model)}}, "update notice");
        m_window.reset(qobject_cast<QQuickWindow*>(object));
        if (!m_window) {
            delete object;
            return;
        }
        m_window->setObjectName(QStringLiteral("sonvyl.updateNotice"));
        m_window->setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    }
    if (!m_placed) {
        m_placed = true;
        WindowPlacement::placeInside(*m_window, WindowPlacement::areaOf(*m_window, m_screenArea));
    }
    m_window->show();
    m_window->raise();
    if (takeFocus)
        m_window->requestActivate();
}

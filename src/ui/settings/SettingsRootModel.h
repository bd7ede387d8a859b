#pragma once

#include "ui/settings/SettingsPage.h"

#include <QAbstractListModel>
#include <QObject>
#include <QUrl>
#include <array>
#include <functional>
#include <vector>

struct AppServices;

// The sidebar's rows: the six pages in order, each knowing whether it opens its group.
class SettingsPageList final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { PageRole = Qt::UserRole + 1, TitleRole, SymbolRole, GroupRole, TintRole, SubtitleRole, GroupStartRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The sections the shown page lays out, top to bottom; a section whose model is not built is left out.
class SettingsSectionList final : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Section
    {
        QUrl source;
        QObject* model;
    };
    enum Role { SourceRole = Qt::UserRole + 1, SectionModelRole, PropertiesRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(std::vector<Section> sections);
    const std::vector<Section>& sections() const { return m_sections; }

private:
    std::vector<Section> m_sections;
};

// The settings window's whole state: the page shown, kept in step with "lastSettingsPage", and
// one model per section of every page.
class SettingsRootModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString page READ pageRawValue NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageSubtitle READ pageSubtitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageSymbol READ pageSymbol NOTIFY pageChanged)
    Q_PROPERTY(int pageTint READ pageTint NOTIFY pageChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(QAbstractItemModel* pages READ pages CONSTANT)
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
    Q_PROPERTY(QObject* soundPage READ soundPage CONSTANT)
    Q_PROPERTY(QObject* tuneView READ tuneView CONSTANT)
    Q_PROPERTY(QObject* mixView READ mixView CONSTANT)
    Q_PROPERTY(QObject* createView READ createView CONSTANT)
    Q_PROPERTY(QObject* behaviourPage READ behaviourPage CONSTANT)
    Q_PROPERTY(QObject* lookPage READ lookPage CONSTANT)
    Q_PROPERTY(QObject* sleepPage READ sleepPage CONSTANT)
    Q_PROPERTY(QObject* notificationsPage READ notificationsPage CONSTANT)
    Q_PROPERTY(QObject* visualizerPage READ visualizerPage CONSTANT)
    Q_PROPERTY(QObject* statsPage READ statsPage CONSTANT)
    Q_PROPERTY(QObject* aboutPage READ aboutPage CONSTANT)

public:
    enum class Section {
        soundPage,
        tuneView,
        mixView,
        createView,
        behaviourPage,
        lookPage,
        sleepPage,
        notificationsPage,
        visualizerPage,
        statsPage,
        aboutPage,
        count
    };

    // `services` outlives the model.
    explicit SettingsRootModel(const AppServices& services, QObject* parent = nullptr);
    ~SettingsRootModel() override;

    SettingsPage page() const { return m_page; }
    // Shows `page` and, when that is a change, writes its raw value back.
    void setPage(SettingsPage page);
    // A sidebar row: the raw value of its page (anything else is ignored).
    Q_INVOKABLE void pick(const QString& rawValue);
    // When the window first appears: the stored page, or the sound page when the stored text names none.
    Q_INVOKABLE void restorePage();
    // Whether the window shows. Each showing, and each page shown meanwhile, comes on screen anew:
    // its sections read again what they show and start their view state afresh.
    bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    QString pageRawValue() const;
    QString pageTitle() const;
    QString pageSubtitle() const;
    QString pageSymbol() const;
    int pageTint() const;
    QAbstractItemModel* pages() { return &m_pageList; }
    QAbstractItemModel* sections() { return &m_sectionList; }
    SettingsSectionList& sectionList() { return m_sectionList; }

    QObject* model(Section section) const { return m_models[static_cast<size_t>(section)]; }
    QObject* soundPage() const { return model(Section::soundPage); }
    QObject* tuneView() const { return model(Section::tuneView); }
    QObject* mixView() const { return model(Section::mixView); }
    QObject* createView() const { return model(Section::createView); }
    QObject* behaviourPage() const { return model(Section::behaviourPage); }
    QObject* lookPage() const { return model(Section::lookPage); }
    QObject* sleepPage() const { return model(Section::sleepPage); }
    QObject* notificationsPage() const { return model(Section::notificationsPage); }
    QObject* visualizerPage() const { return model(Section::visualizerPage); }
    QObject* statsPage() const { return model(Section::statsPage); }
    QObject* aboutPage() const { return model(Section::aboutPage); }

signals:
    void pageChanged();
    void onScreenChanged();

private:
    // `appear` runs each time a page holding the section comes on screen.
    template <typename Model> void add(Section section, void (Model::*appear)() = nullptr)
    {
        auto* model = new Model(m_services, this);
        m_models[static_cast<size_t>(section)] = model;
        if (appear)
            m_appear[static_cast<size_t>(section)] = [model, appear] { (model->*appear)(); };
    }
    void followStoredPage();
    void showSections();
    void appear();

    const AppServices& m_services;
    SettingsPage m_page = SettingsPage::sounds;
    std::array<QObject*, static_cast<size_t>(Section::count)> m_models{};
    std::array<std::function<void()>, static_cast<size_t>(Section::count)> m_appear{};
    bool m_onScreen = false;
    SettingsPageList m_pageList;
    SettingsSectionList m_sectionList;
};

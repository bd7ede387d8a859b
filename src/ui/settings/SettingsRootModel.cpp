#include "ui/settings/SettingsRootModel.h"

#include "app/AppServices.h"
#include "core/model/SettingsStore.h"
#include "ui/shell/style/UiEngine.h"

#include <QFile>

// The section models, one include and one line each in the constructor.
#include "ui/settings/AboutPageModel.h"
#include "ui/settings/BehaviourPageModel.h"
#include "ui/settings/NotificationsPageModel.h"
#include "ui/settings/SleepPageModel.h"
#include "ui/settings/SoundPageModel.h"
#include "ui/settings/StatsPageModel.h"
#include "ui/settings/ThemeGridModel.h"
#include "ui/settings/VisualizerPageModel.h"
#include "ui/studio/CreateViewModel.h"
#include "ui/studio/MixViewModel.h"
#include "ui/studio/TuneViewModel.h"

namespace {
using Section = SettingsRootModel::Section;

struct SectionRow
{
    SettingsPage page;
    Section section;
    const char* source;
};

// Every page's sections, top to bottom.
const SectionRow kSectionRows[] = {
    {SettingsPage::sounds, Section::soundPage, "qrc:/Sonvyl/Settings/SoundPage.qml"},
    {SettingsPage::sounds, Section::tuneView, "qrc:/Sonvyl/Studio/TuneView.qml"},
    {SettingsPage::mix, Section::mixView, "qrc:/Sonvyl/Studio/MixView.qml"},
    {SettingsPage::create, Section::createView, "qrc:/Sonvyl/Studio/CreateView.qml"},
    {SettingsPage::behaviour, Section::behaviourPage, "qrc:/Sonvyl/Settings/BehaviourPage.qml"},
    {SettingsPage::behaviour, Section::sleepPage, "qrc:/Sonvyl/Settings/SleepPage.qml"},
    {SettingsPage::behaviour, Section::notificationsPage, "qrc:/Sonvyl/Settings/NotificationsPage.qml"},
    {SettingsPage::look, Section::lookPage, "qrc:/Sonvyl/Settings/LookPage.qml"},
    {SettingsPage::look, Section::visualizerPage, "qrc:/Sonvyl/Settings/VisualizerPage.qml"},
    {SettingsPage::about, Section::statsPage, "qrc:/Sonvyl/Settings/StatsPage.qml"},
    {SettingsPage::about, Section::aboutPage, "qrc:/Sonvyl/Settings/AboutPage.qml"},
};

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}
} // namespace

int SettingsPageList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(SettingsPages::kRows.size());
}

QVariant SettingsPageList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsPages::Row& row = SettingsPages::kRows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return text(row.title);
    case PageRole:
        return text(row.raw);
    case SymbolRole:
        return text(row.symbol);
    case GroupRole:
        return text(row.group);
    case TintRole:
        return row.tintIndex;
    case SubtitleRole:
        return text(row.subtitle);
    case GroupStartRole:
        return index.row() == 0 || SettingsPages::kRows[size_t(index.row() - 1)].group != row.group;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsPageList::roleNames() const
{
    return {{PageRole, "page"},      {TitleRole, "title"},       {SymbolRole, "symbol"},        {GroupRole, "group"},
            {TintRole, "tintIndex"}, {SubtitleRole, "subtitle"}, {GroupStartRole, "groupStart"}};
}

int SettingsSectionList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant SettingsSectionList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Section& s = m_sections[size_t(index.row())];
    switch (role) {
    case SourceRole:
        return s.source;
    case SectionModelRole:
        return QVariant::fromValue(s.model);
    case PropertiesRole:
        // What the section's root is created with, beside the page accent.
        return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(s.model)}};
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsSectionList::roleNames() const
{
    return {{SourceRole, "source"}, {SectionModelRole, "sectionModel"}, {PropertiesRole, "properties"}};
}

void SettingsSectionList::reset(std::vector<Section> sections)
{
    beginResetModel();
    m_sections = std::move(sections);
    endResetModel();
}

SettingsRootModel::SettingsRootModel(const AppServices& services, QObject* parent)
    : QObject(parent), m_services(services)
{
    add<SoundPageModel>(Section::soundPage, &SoundPageModel::loadOutputDevices);
    add<TuneViewModel>(Section::tuneView, &TuneViewModel::load);
    add<MixViewModel>(Section::mixView, &MixViewModel::appear);
    add<CreateViewModel>(Section::createView, &CreateViewModel::begin);
    add<BehaviourPageModel>(Section::behaviourPage, &BehaviourPageModel::refresh);
    // The theme grid follows the one theme store every window shares.
    m_models[static_cast<size_t>(Section::lookPage)] = new ThemeGridModel(UiEngine::themeStore(), this);
    add<SleepPageModel>(Section::sleepPage);
    add<NotificationsPageModel>(Section::notificationsPage);
    add<StatsPageModel>(Section::statsPage);
    add<AboutPageModel>(Section::aboutPage);
    add<VisualizerPageModel>(Section::visualizerPage);

    connect(&m_services.settings.preferences(), &Preferences::lastSettingsPageChanged, this, &SettingsRootModel::followStoredPage);
    showSections();
}

SettingsRootModel::~SettingsRootModel() = default;

void SettingsRootModel::setPage(SettingsPage page)
{
    if (page == m_page)
        return;
    m_page = page;
    showSections();
    emit pageChanged();
    if (m_onScreen)
        appear();
    // Whatever moved the page, the next open starts here. A page that followed the store is
    // already stored: writing it again would only announce a change that is none.
    SettingsStore& settings = m_services.settings;
    if (settings.preferences().lastSettingsPage() != pageRawValue())
        settings.preferences().setLastSettingsPage(pageRawValue());
}

void SettingsRootModel::pick(const QString& rawValue)
{
    if (std::optional<SettingsPage> page = SettingsPages::fromRawValue(rawValue.toStdString()))
        setPage(*page);
}

void SettingsRootModel::restorePage()
{
    // The stored default "sound" names no page: the sound page shows and "sound" stays stored.
    const std::optional<SettingsPage> stored =
        SettingsPages::fromRawValue(m_services.settings.preferences().lastSettingsPage().toStdString());
    setPage(stored.value_or(SettingsPage::sounds));
}

void SettingsRootModel::setOnScreen(bool onScreen)
{
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    emit onScreenChanged();
    if (m_onScreen)
        appear();
}

void SettingsRootModel::appear()
{
    for (const SectionRow& row : kSectionRows) {
        if (row.page == m_page && m_appear[static_cast<size_t>(row.section)])
            m_appear[static_cast<size_t>(row.section)]();
    }
}

void SettingsRootModel::followStoredPage()
{
    if (std::optional<SettingsPage> stored =
            SettingsPages::fromRawValue(m_services.settings.preferences().lastSettingsPage().toStdString()))
        setPage(*stored);
}

void SettingsRootModel::showSections()
{
    std::vector<SettingsSectionList::Section> shown;
    for (const SectionRow& row : kSectionRows) {
        if (row.page != m_page)
            continue;
        // A section shows once both its model and its view are there.
        QObject* sectionModel = model(row.section);
        const QUrl source(QString::fromLatin1(row.source));
        if (sectionModel && QFile::exists(QLatin1Char(':') + source.path()))
            shown.push_back({source, sectionModel});
    }
    m_sectionList.reset(std::move(shown));
}

QString SettingsRootModel::pageRawValue() const
{
    return text(SettingsPages::rawValue(m_page));
}

QString SettingsRootModel::pageTitle() const
{
    return text(SettingsPages::row(m_page).title);
}

QString SettingsRootModel::pageSubtitle() const
{
    return text(SettingsPages::row(m_page).subtitle);
}

QString SettingsRootModel::pageSymbol() const
{
    return text(SettingsPages::row(m_page).symbol);
}

int SettingsRootModel::pageTint() const
{
    return SettingsPages::row(m_page).tintIndex;
}

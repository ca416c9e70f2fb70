#include "frm_logo.h"
#include "splash_window.h"

#include "game/frm_main.h"
#include "widgets/fixed_window.h"
#include "widgets/pictures.h"
#include "widgets/scaled_stage.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "verses/app_state.h"
#include "verses/players.h"
#include "verses/selection_file.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <utility>

namespace {
using splash_window::Frame;
const QString TitlePicture = QStringLiteral("splash_title");
constexpr qint64 TickMs = 100;
} // namespace

FrmLogo::FrmLogo(AppState &app, QWidget &window, display_scale::Choice display, qint64 windowAgeMs)
    : QWidget(&window), m_app(app), m_display(display)
{
    // The timer runs from the moment the window is created.
    Timer1.setInterval(int(std::clamp<qint64>(TickMs - windowAgeMs, 0, TickMs)));
    connect(&Timer1, &QTimer::timeout, this, &FrmLogo::Timer1_Timer);
    Timer1.start();

    setGeometry(window.rect());
    show(); // with its window, or at once when that is on screen already
    // Read while the window goes on screen, and painted once it is there.
    pictures::readAhead({TitlePicture}, devicePixelRatioF());
}

void FrmLogo::Form_Load()
{
    if (std::exchange(m_loaded, true))
        return;
    giveWindowIcon(*window());
    // Set_Font
    m_app.App_Dir = program_folder::withTrailingSeparator(program_folder::path());
    m_app.Api_Result = fonts::registerFontFiles(m_app.App_Dir);
    fonts::useInterfaceFaceEverywhere();

    m_app.selectionFileReadable = Load_Data_All(m_app.Verse_Table, m_app.selectionFilePath);

    const int chosen = QSettings().value(QLatin1String(players::SettingKey), players::FirstId).toInt();
    m_recordsNotice = players::loadAll(m_app, chosen);
}

void FrmLogo::loadGameWindow()
{
    if (m_gameWindow)
        return;
    Form_Load();
    m_gameWindow = new FrmMain(m_app);
    m_gameWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_gameWindow->setDisplay(m_display);
    ScaledStage::shownWindow(m_gameWindow)->winId(); // its native window too, so showing it is quick
}

void FrmLogo::Timer1_Timer()
{
    Timer1.stop();
    loadGameWindow();
    m_gameWindow->showGame();
    if (m_app.players.all().size() > 1)
        m_gameWindow->openPlayers(); // 누가 하나요?
    if (!m_recordsNotice.isEmpty()) {
        auto *message = new QMessageBox(QMessageBox::Information, QString(), m_recordsNotice, QMessageBox::Ok, m_gameWindow);
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
    }
    emit gameWindowShown(m_gameWindow);
    window()->close();
}

void FrmLogo::paintEvent(QPaintEvent *)
{
    // The game window loads while the splash is on screen; the tick only shows it.
    if (!m_gameWindow)
        QTimer::singleShot(0, this, &FrmLogo::loadGameWindow);
    if (m_title.isNull())
        m_title = pictures::render(TitlePicture, devicePixelRatioF());
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(Frame, Frame, m_title);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The inspection and Tools handlers of the lab window, driven headless through its menu items
// and mouse events with a fake clock.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "lab/model/measurement.h"
#include "lab/model/particles.h"
#include "lab/tools/particle_tools.h"
#include "tests/support/lab_fixture.h"
#include "tests/support/window_image.h"

namespace orvanel::testing {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

class ToolsWindow : public LabFixture {
  protected:
    // Particle i at a model position, projected and drawn there.
    void Put(int i, float x, float y, float z) {
        const auto k = static_cast<std::size_t>(i);
        lab->model.posX[k] = x;
        lab->model.posY[k] = y;
        lab->model.posZ[k] = z;
        ProjectBall(lab->model, i);
        lab->ShowParticleShapes();
    }
    // The centre of particle i's square as the picture shows it, in twips.
    std::pair<double, double> Centre(int i) const {
        const PictureBox::Shape& s = ShapeOf(i);
        return {s.left + s.width / 2, s.top + s.height / 2};
    }
    void Press(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        lab->Caja_MouseDown(button, Qt::NoModifier, x, y);
    }
    void Release() { lab->Caja_MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0); }
    void Click(int i) {
        const auto [x, y] = Centre(i);
        Press(x, y);
        Release();
    }
    const PictureBox::Shape& ShapeOf(int i) const {
        return lab->Caja->shape(lab->Cercle[static_cast<std::size_t>(i)]);
    }
    std::string Table() const { return TableText(lab->state.table); }
    QString Shown() const { return lab->txtDades->toPlainText(); }
    // Running, as the window is after start-up (the fixture stops its timers).
    void Run() { lab->tmrRellotge->start(); }
    // Every particle on a grid at the back of the upper left, far from the places tests use.
    void Spread() {
        for (int i = 0; i < lab->model.particleCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            lab->model.posX[k] = static_cast<float>(300 * (i % 20));
            lab->model.posY[k] = static_cast<float>(300 * (i / 20));
            lab->model.posZ[k] = 5000;
            ProjectBall(lab->model, i);
        }
        lab->ShowParticleShapes();
    }
    // Both timers at their nominal rates, the motion clock only while it runs. True when a
    // motion tick ran its measurement cycle (the reference count starts again).
    bool Step() {
        clock.advance(0.01);
        elapsedMs_ += 10;
        lab->tmrPropietats_Timer();
        if (!lab->tmrRellotge->isActive() || elapsedMs_ % lab->state.clockInterval != 0)
            return false;
        lab->tmrRellotge_Timer();
        return lab->state.referenceTicks == 0;
    }
    void Advance(double seconds) {
        for (int n = static_cast<int>(seconds * 100 + 0.5); n > 0; --n) Step();
    }
    void AdvanceToMeasurement() {
        for (int n = 0; n < 10000 && !Step(); ++n) {
        }
    }
    int elapsedMs_ = 0;
    bool Finite() const {
        const GasModel& m = lab->model;
        for (int i = 0; i < m.particleCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            for (float v : {m.posX[k], m.posY[k], m.posZ[k], m.velX[k], m.velY[k], m.velZ[k],
                            m.drawSize[k], m.drawLeft[k], m.drawTop[k]}) {
                if (!std::isfinite(v)) return false;
            }
        }
        return true;
    }
};

TEST_F(ToolsWindow, PositionPickShowsTheCaptionWhileHeldAndAppendsTheRow) {
    Put(0, 448, 7000 - 804 - 64, 7000 - 612 - 64);
    lab->txtDades->setPlainText(QStringLiteral("earlier"));
    lab->DadesPosUna->trigger();
    EXPECT_EQ(Table(), "   X\t   Y\t   Z\t\r\n");
    EXPECT_EQ(Shown(), QStringLiteral("earlier"));  // refreshed by the first row only
    const auto [x, y] = Centre(0);
    Press(x, y, Qt::RightButton);
    EXPECT_TRUE(lab->lblDadesxy->isVisibleTo(lab->Caja));
    EXPECT_EQ(lab->lblDadesxy->text(), QStringLiteral("x: 512, y: 804, z: 612"));
    EXPECT_EQ(Table(), "   X\t   Y\t   Z\t\r\n 512\t 804\t 612\r\n");
    EXPECT_EQ(Shown(), QStringLiteral("   X\t   Y\t   Z\t\n 512\t 804\t 612\n"));
    Release();
    EXPECT_FALSE(lab->lblDadesxy->isVisibleTo(lab->Caja));
    EXPECT_EQ(Table(), "   X\t   Y\t   Z\t\r\n 512\t 804\t 612\r\n");
}

TEST_F(ToolsWindow, VelocityPickWritesNegativeComponentsWithoutBlank) {
    lab->model.velX[3] = -0.12f;
    lab->model.velY[3] = 0.03f;
    lab->model.velZ[3] = 0;
    Put(3, 5000, 5000, 0);
    lab->DadesVelUna->trigger();
    const auto [x, y] = Centre(3);
    Press(x, y);
    EXPECT_EQ(lab->lblDadesxy->text(), QStringLiteral(" Vx:-12 , Vy: 3 , Vz: 0"));
    EXPECT_EQ(Table(), "   Vx\t   Vy\t   Vz\r\n-12\t 3\t 0\r\n");
}

// The gas in motion while a readout is held over the box and let go: on every tick what the
// window holds of the box is the box and its readout drawn afresh, by plain copies of the
// picture and the discs into the window's image.
TEST_F(ToolsWindow, TheMovingBoxStaysWholeUnderAReadoutThatComesAndGoes) {
    lab->show();
    QApplication::processEvents();
    lab->DadesPosUna->trigger();
    for (int tick = 0; tick < 60; ++tick) {
        clock.advance(0.02);
        lab->tmrRellotge_Timer();
        if (tick == 20) {
            const auto [x, y] = Centre(0);
            Press(x, y);
            ASSERT_TRUE(lab->lblDadesxy->isVisibleTo(lab->Caja));
        }
        if (tick == 40) Release();
        const QImage image = HeldByWindow(*lab->Caja);
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(lab->Caja->lastRefusal(), DirectRefusal::None) << "tick " << tick;
        ASSERT_EQ(image, lab->Caja->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "tick " << tick;
    }
}

TEST_F(ToolsWindow, ARealMousePressOnCajaReachesThePick) {
    Put(0, 1500, 1500, 0);
    lab->DadesPosUna->trigger();
    const auto [x, y] = Centre(0);
    const QPointF at(x / 15, y / 15);
    QMouseEvent press(QEvent::MouseButtonPress, at, lab->Caja->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lab->Caja, &press);
    EXPECT_EQ(Table(), OnePositionHeader() + RowText(PositionReading(lab->model, 0).row));
    QMouseEvent release(QEvent::MouseButtonRelease, at, lab->Caja->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lab->Caja, &release);
    EXPECT_FALSE(lab->lblDadesxy->isVisibleTo(lab->Caja));
}

TEST_F(ToolsWindow, ADoubleClickMarksOnceAndReportsOnce) {
    Put(0, 1500, 1500, 0);
    lab->DadesPosUna->trigger();
    lab->AccionsMarcar->trigger();
    const auto [x, y] = Centre(0);
    const QPoint at(static_cast<int>(x / 15), static_cast<int>(y / 15));
    // What the window system delivers for a double click: press, release, double click, release.
    QTest::mouseClick(lab->Caja, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(lab->Caja, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(lab->Caja->shape(lab->Cercle[0]).fillColor, QColor(255, 0, 0));
    EXPECT_EQ(Table(), OnePositionHeader() + RowText(PositionReading(lab->model, 0).row));
}

TEST_F(ToolsWindow, TheLabelStopsAtTheStartUpCanvasLimitsInPixels) {
    Put(0, 6800, 6800, 0);  // drawn at the far right and near the bottom
    Press(Centre(0).first, Centre(0).second);
    EXPECT_EQ(lab->lblDadesxy->x(), TwipsToPixels(8750 - 3100));
    EXPECT_EQ(lab->lblDadesxy->y(), TwipsToPixels(8750 - 250));
    EXPECT_EQ(Table(), "");  // no report mode: the label only moves
    Put(1, 1000, 1000, 0);
    Press(Centre(1).first, Centre(1).second);
    EXPECT_EQ(lab->lblDadesxy->x(), TwipsToPixels(lab->model.drawLeft[1]));
    EXPECT_EQ(lab->lblDadesxy->y(), TwipsToPixels(lab->model.drawTop[1] + 128));
}

TEST_F(ToolsWindow, AMissChangesNothing) {
    lab->DadesPosUna->trigger();
    lab->AccionsMarcar->trigger();
    const QPoint labelAt = lab->lblDadesxy->pos();
    const int miss = HitParticle(lab->model, 8700, 10);
    ASSERT_EQ(miss, -1);
    Press(8700, 10);
    EXPECT_EQ(lab->lblDadesxy->pos(), labelAt);
    EXPECT_EQ(Table(), OnePositionHeader());
    for (int i = 0; i < lab->model.particleCount; ++i) EXPECT_EQ(ShapeOf(i).fillColor, kBlue);
}

TEST_F(ToolsWindow, MarkingTogglesRedAndBlueAndReportsInTheSameClick) {
    Put(0, 2000, 2000, 0);
    Put(1, 2050, 2050, 0);  // overlaps 0 on screen: 0 is picked
    lab->AccionsMarcar->trigger();
    EXPECT_TRUE(lab->model.markMode);
    EXPECT_TRUE(lab->AccionsMarcar->isChecked());
    lab->DadesVelUna->trigger();
    Press(2100, 2100 + 1750);
    EXPECT_EQ(ShapeOf(0).fillColor, kRed);
    EXPECT_EQ(ShapeOf(0).borderColor, kRed);
    EXPECT_EQ(ShapeOf(1).fillColor, kBlue);
    EXPECT_EQ(Table(), VelocityHeader() + RowText(VelocityReading(lab->model, 0, 128, 128).row));
    Click(0);
    EXPECT_EQ(ShapeOf(0).fillColor, kBlue);
    EXPECT_EQ(ShapeOf(0).borderColor, kBlue);
    // The mark is the model's flag, whatever the shape shows.
    lab->model.marked[0] = true;
    Click(0);
    EXPECT_EQ(ShapeOf(0).fillColor, kBlue);

    lab->AccionsMarcar->trigger();
    EXPECT_FALSE(lab->model.markMode);
    EXPECT_FALSE(lab->AccionsMarcar->isChecked());
    Click(0);
    EXPECT_EQ(ShapeOf(0).fillColor, kBlue);
    // A setup removes every mark but keeps the mode.
    lab->AccionsMarcar->trigger();
    Click(0);
    lab->AccionsNovesPos->trigger();
    EXPECT_EQ(ShapeOf(0).fillColor, kBlue);
    EXPECT_TRUE(lab->model.markMode);
}

TEST_F(ToolsWindow, TablesSetTheExportsAndLockTheToolsMenu) {
    lab->state.pvTableActive = true;
    lab->DadesPosTotes->trigger();
    EXPECT_FALSE(lab->state.pvTableActive);
    const struct {
        QAction* item;
        bool positions;
    } cases[] = {{lab->DadesPosTotes, true},
                 {lab->DadesVelTotes, false},
                 {lab->DadesPosUna, true},
                 {lab->DadesVelUna, false}};
    for (const auto& c : cases) {
        lab->DadesEsborrar->trigger();
        ASSERT_TRUE(lab->mnuEines->menuAction()->isEnabled());
        c.item->trigger();
        EXPECT_EQ(lab->ArxiuExcelPos->isEnabled(), c.positions)
            << c.item->objectName().toStdString();
        EXPECT_EQ(lab->ArxiuExcelVel->isEnabled(), !c.positions);
        EXPECT_FALSE(lab->ArxiuExcelPT->isEnabled());
        EXPECT_FALSE(lab->ArxiuExcelPV->isEnabled());
        EXPECT_FALSE(lab->mnuEines->menuAction()->isEnabled());
        EXPECT_TRUE(lab->DadesEsborrar->isEnabled());
        EXPECT_TRUE(lab->mnuAccions->menuAction()->isEnabled());
        EXPECT_TRUE(lab->txtDades->isEnabled());
    }
}

TEST_F(ToolsWindow, AllParticleTablesReplaceTheTextAndShowIt) {
    lab->DadesPosTotes->trigger();
    const std::string positions = Table();
    EXPECT_EQ(positions.rfind(AllPositionsHeader(), 0), 0u);
    EXPECT_EQ(std::count(positions.begin(), positions.end(), '\n'), 126);
    lab->DadesVelTotes->trigger();
    EXPECT_EQ(Table(), TableText(AllVelocitiesTable(lab->model, lab->state.speedScale,
                                                    lab->state.speedReference)));
    QString shown = QString::fromStdString(Table());
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(Shown(), shown);
}

TEST_F(ToolsWindow, NewPositionsDuringAPositionTableEmptyItButKeepTheExport) {
    lab->DadesPosTotes->trigger();
    const float x0 = lab->model.posX[0];
    lab->AccionsNovesPos->trigger();
    EXPECT_EQ(Table(), "");
    EXPECT_EQ(Shown(), QString());
    EXPECT_TRUE(lab->ArxiuExcelPos->isEnabled());
    EXPECT_NE(lab->model.posX[0], x0);
    EXPECT_FALSE(lab->Caja->isHidden());
}

// The table box shows the newest row as it comes, unless the student scrolled up to read.
TEST_F(ToolsWindow, TheTableBoxFollowsTheNewestRowUnlessScrolledUp) {
    lab->show();  // the box's viewport gets its size, and with it the lines it shows
    Spread();
    Put(0, 3000, 3000, 2000);
    lab->DadesPosUna->trigger();
    QScrollBar* bar = lab->txtDades->verticalScrollBar();
    for (int i = 0; i < 40; ++i) Click(0);
    ASSERT_GT(bar->maximum(), 0) << "the rows fit the box: nothing to scroll";
    EXPECT_EQ(bar->value(), bar->maximum());
    // The last row (before the empty line the final line end leaves) lies inside the box.
    QTextDocument* text = lab->txtDades->document();
    const QTextBlock last = text->findBlockByNumber(text->blockCount() - 2);
    ASSERT_EQ(
        last.text() + "\n",
        QString::fromStdString(RowText(PositionReading(lab->model, 0).row)).replace("\r\n", "\n"));
    const QRect at = lab->txtDades->cursorRect(QTextCursor(last));
    EXPECT_TRUE(lab->txtDades->viewport()->rect().contains(at)) << at.y();

    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    for (int i = 0; i < 5; ++i) Click(0);
    EXPECT_EQ(bar->value(), place);
    // Back at the end, it follows again.
    bar->setValue(bar->maximum());
    Click(0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ToolsWindow, FreezeTidiesStacksAndStopsTheClockUnfreezeOnlyRestartsIt) {
    Run();
    Spread();
    Put(0, 3000, 3000, 2000);
    Put(1, 3050, 3000, 2000);  // overlapping: 0 is moved out by a diameter
    Put(2, 7200, 3000, 6990);  // outside the right wall and deep
    Put(5, 5000, 5000, 3000);
    Put(6, 5000, 5000, 3000);  // coincident, so not separated: equal sizes on the same spot
    Put(7, 2000, 6000, 1000);
    Put(8, 2000, 6000, 1100);  // 7 overlaps it from the front: separated along z, stays nearer
    lab->AccionsCongelar->trigger();
    EXPECT_FALSE(lab->tmrRellotge->isActive());
    EXPECT_EQ(lab->AccionsCongelar->text(), QStringLiteral("Descongelar Imatge"));
    const GasModel& m = lab->model;
    EXPECT_FLOAT_EQ(m.posX[0], 3050 - 128);
    EXPECT_FLOAT_EQ(m.posX[2], 7000 - 128);
    for (int i : {0, 1, 2, 5, 6}) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(ShapeOf(i).width, m.drawSize[k]);
        EXPECT_EQ(ShapeOf(i).left, m.drawLeft[k]);
        EXPECT_EQ(ShapeOf(i).top, m.drawTop[k]);
    }
    ASSERT_EQ(m.drawSize[5], m.drawSize[6]);
    const std::vector<int>& order = lab->Caja->stacking();
    const auto place = [&](int i) {
        return std::find(order.begin(), order.end(), lab->Cercle[static_cast<std::size_t>(i)]) -
               order.begin();
    };
    EXPECT_LT(place(5), place(6));  // equal sizes: the lower index to the back
    ASSERT_GT(m.drawSize[7], m.drawSize[8]);
    EXPECT_GT(place(7), place(8));  // the nearer, larger one in front

    const GasModel frozen = m;
    lab->AccionsCongelar->trigger();
    EXPECT_TRUE(lab->tmrRellotge->isActive());
    EXPECT_EQ(lab->AccionsCongelar->text(), QStringLiteral("Congelar Imatge"));
    EXPECT_EQ(m.posX, frozen.posX);
    EXPECT_EQ(m.drawLeft, frozen.drawLeft);
}

TEST_F(ToolsWindow, WhileFrozenPicksTablesToolsAndNewPositionsWork) {
    Run();
    lab->AccionsCongelar->trigger();
    lab->DadesPosUna->trigger();
    Click(0);
    Click(0);
    const std::string row = RowText(PositionReading(lab->model, 0).row);
    EXPECT_EQ(Table(), OnePositionHeader() + row + row);
    lab->DadesEsborrar->trigger();
    lab->EinesNombrePAug->trigger();
    EXPECT_EQ(lab->model.particleCount, 175);
    const float x0 = lab->model.posX[0];
    lab->AccionsNovesPos->trigger();
    EXPECT_NE(lab->model.posX[0], x0);
    EXPECT_FALSE(lab->tmrRellotge->isActive());
    Advance(1);
    EXPECT_EQ(lab->state.motionTicks, 0);
}

// A pressure table chosen while the picture is frozen would lock the freeze command with the
// Actions menu and never measure: the motion resumes first, as "Descongelar Imatge" does.
TEST_F(ToolsWindow, APressureTableChosenWhileFrozenResumesTheMotionAndFills) {
    Run();
    AdvanceToMeasurement();
    AdvanceToMeasurement();
    ASSERT_TRUE(lab->DadesPV->isEnabled());
    const struct {
        QAction* item;
        const char* header;
    } cases[] = {{lab->DadesPV, "Taula de Pressi\u00f3-Volum"},
                 {lab->DadesPT, "Dades Pressi\u00f3-Temperatura"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        lab->DadesEsborrar->trigger();
        lab->AccionsCongelar->trigger();
        ASSERT_FALSE(lab->tmrRellotge->isActive());
        const GasModel frozen = lab->model;
        c.item->trigger();
        EXPECT_TRUE(lab->tmrRellotge->isActive());
        EXPECT_EQ(lab->AccionsCongelar->text(), QStringLiteral("Congelar Imatge"));
        EXPECT_EQ(lab->model.posX, frozen.posX);  // resumed from the tidied picture
        EXPECT_FALSE(lab->mnuAccions->menuAction()->isEnabled());
        AdvanceToMeasurement();  // the discarded interval
        AdvanceToMeasurement();
        ASSERT_TRUE(Table().starts_with(c.header)) << Table();
        const std::string lastRow = Table().substr(Table().rfind("\r\n", Table().size() - 3) + 2);
        EXPECT_EQ(lastRow.substr(0, lab->txtPres->text().size()),
                  lab->txtPres->text().toStdString());
        EXPECT_EQ(lab->lblPresTemp->text().toStdString(),
                  "Mesurant la pressi\u00f3 mitjana cada  10 s.........");
    }
}

// Nothing moves while frozen, so an interval that spanned the freeze would read far too low
// (1 K for 69 K after 10 s frozen): unfreezing discards it, as a change of the bars does, and the
// next full interval reads the running gas again.
TEST_F(ToolsWindow, UnfreezingDiscardsTheIntervalThatSpannedTheFreeze) {
    Run();
    AdvanceToMeasurement();  // the discarded first interval
    ASSERT_FALSE(lab->state.discardNextMeasure);
    AdvanceToMeasurement();
    EXPECT_EQ(lab->state.measuredTemperature, 25);  // 100 motion ticks in 1000 reference ticks

    Advance(5);
    lab->AccionsCongelar->trigger();
    Advance(10);
    lab->AccionsCongelar->trigger();
    EXPECT_TRUE(lab->state.discardNextMeasure);
    EXPECT_EQ(lab->state.motionTicks, 0);
    EXPECT_EQ(lab->lblPresTemp->text().toStdString(), WaitingCaption(10));
    const std::string pressure = lab->txtPres->text().toStdString();
    Advance(0.1);  // the first tick after unfreezing measures nothing
    EXPECT_EQ(lab->txtPres->text().toStdString(), pressure);
    AdvanceToMeasurement();  // the discarded interval, from the unfreezing
    EXPECT_EQ(lab->txtPres->text().toStdString(), pressure);
    AdvanceToMeasurement();
    EXPECT_EQ(lab->state.measuredTemperature, 25);
    EXPECT_EQ(lab->lblPresTemp->text().toStdString(), MeasuringCaption(10));
}

TEST_F(ToolsWindow, CountItemsStepInFiftiesAndRebuild) {
    Start(343);
    lab->EinesNombrePAug->trigger();
    EXPECT_EQ(lab->model.particleCount, 393);
    EXPECT_FALSE(lab->EinesNombrePAug->isEnabled());
    EXPECT_TRUE(lab->EinesNombrePAug->isChecked());
    EXPECT_FALSE(lab->EinesNombrePPre->isChecked());
    EXPECT_EQ(lab->txtNombreP->text(), QStringLiteral("Nombre de partícules presents: 393"));
    lab->EinesNombrePDis->trigger();
    EXPECT_EQ(lab->model.particleCount, 343);
    EXPECT_TRUE(lab->EinesNombrePAug->isEnabled());
    EXPECT_TRUE(lab->EinesNombrePDis->isChecked());
    EXPECT_FALSE(lab->EinesNombrePAug->isChecked());
    lab->EinesNombrePPre->trigger();
    lab->EinesNombrePPre->trigger();  // a checked item chosen again stays checked
    EXPECT_TRUE(lab->EinesNombrePPre->isChecked());
    EXPECT_FALSE(lab->EinesNombrePDis->isChecked());
    EXPECT_EQ(lab->model.particleCount, 343);
    for (int i = 343; i < 400; ++i) EXPECT_FALSE(ShapeOf(i).visible);
}

TEST_F(ToolsWindow, DiameterItemsCheckOneAndScaleTheSize) {
    lab->EinesDiam2->trigger();
    EXPECT_EQ(lab->model.diameter, 256);
    EXPECT_EQ(lab->model.diameterRatio, 2);
    EXPECT_EQ(ShapeOf(0).fillColor, kBlue);
    for (QAction* a : {lab->EinesDiamPre, lab->EinesDiam05, lab->EinesDiam15})
        EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(lab->EinesDiam2->isChecked());
    for (int n = 0; n < 3; ++n) lab->EinesDiamAfAu->trigger();
    EXPECT_TRUE(lab->EinesDiam2->isChecked());
    EXPECT_FLOAT_EQ(lab->model.diameter, 256 * 1.01f * 1.01f * 1.01f);
    lab->EinesDiamAfDi->trigger();
    EXPECT_FLOAT_EQ(lab->model.diameter, 256 * 1.01f * 1.01f * 1.01f * 0.99f);
    lab->EinesDiamPre->trigger();
    EXPECT_EQ(lab->model.diameter, 128.0f);
    EXPECT_EQ(lab->model.diameterRatio, 1.0f);
    EXPECT_TRUE(lab->EinesDiamPre->isChecked());
    EXPECT_FALSE(lab->EinesDiam2->isChecked());
}

TEST_F(ToolsWindow, MeasuringTimesCheckOnlyTheChosenOne) {
    const struct {
        QAction* item;
        float seconds;
    } cases[] = {{lab->EinesTempsP5, 5},
                 {lab->EinesTempsP5, 5},
                 {lab->EinesTempsP30, 30},
                 {lab->EinesTempsP20, 20},
                 {lab->EinesTempsPPre, 10}};
    const std::int32_t ticks = lab->state.motionTicks;
    for (const auto& c : cases) {
        c.item->trigger();
        EXPECT_EQ(lab->state.measureInterval, c.seconds);
        for (QAction* a :
             {lab->EinesTempsP5, lab->EinesTempsPPre, lab->EinesTempsP20, lab->EinesTempsP30})
            EXPECT_EQ(a->isChecked(), a == c.item) << a->objectName().toStdString();
    }
    EXPECT_EQ(lab->state.motionTicks, ticks);  // no new population
}

// No limit is put on the diameter: one as large as the cube's edge or larger still leaves every
// position and drawn size finite through setup, motion, a freeze, picks and both tables.
TEST_F(ToolsWindow, ADiameterAtOrBeyondTheEdgeKeepsEverythingFinite) {
    for (float diameter : {7000.0f, 7000.5f, 7070.0f, 14000.0f}) {
        SCOPED_TRACE(diameter);
        lab->model.diameterSetting = diameter;
        lab->AccionsNovesPos->trigger();
        ASSERT_TRUE(Finite());
        const std::string volume = lab->txtVolum->text().toStdString();
        EXPECT_TRUE(std::isfinite(TextToNumber(volume))) << volume;
        EXPECT_EQ(volume.find_first_of("nNiI"), std::string::npos) << volume;
        for (int n = 0; n < 3; ++n) lab->tmrRellotge_Timer();
        ASSERT_TRUE(Finite());
        Run();
        lab->AccionsCongelar->trigger();
        ASSERT_TRUE(Finite());
        for (int i = 0; i < lab->model.particleCount; ++i) {
            // Drawn no larger than the particle and within the picture's reach.
            const auto k = static_cast<std::size_t>(i);
            EXPECT_LE(lab->model.drawSize[k], diameter);
            EXPECT_LT(std::fabs(lab->model.drawLeft[k]), 4 * diameter + 8750);
        }
        lab->DadesPosUna->trigger();
        Click(0);
        lab->DadesPosTotes->trigger();
        lab->DadesVelTotes->trigger();
        ASSERT_TRUE(Finite());
        EXPECT_EQ(Table().find("nan"), std::string::npos);
        lab->AccionsCongelar->trigger();
        lab->DadesEsborrar->trigger();
    }
}

TEST_F(ToolsWindow, ADiameterEqualToTheEdgeMeasuresAFinitePressure) {
    lab->model.diameterSetting = lab->model.boxDepth;  // no inner wall area left
    lab->AccionsNovesPos->trigger();
    Run();
    AdvanceToMeasurement();
    AdvanceToMeasurement();
    const std::string pressure = lab->txtPres->text().toStdString();
    EXPECT_FALSE(pressure.empty());
    EXPECT_TRUE(std::isfinite(TextToNumber(pressure))) << pressure;
    EXPECT_EQ(pressure.find_first_of("nNiI"), std::string::npos) << pressure;
}

// Fine tuning has no limit of its own; the box grows with the particles until not even the
// largest holds them, and then the diameter stops, well short of the edge.
TEST_F(ToolsWindow, FineTuningUpAsFarAsItGoesNeitherCrashesNorLosesFiniteness) {
    lab->HScrollVolum->setValue(1200);
    lab->EinesDiam2->trigger();
    int clicks = 0;
    float before = 0;
    while (lab->model.diameter != before && clicks < 400) {
        before = lab->model.diameter;
        lab->EinesDiamAfAu->trigger();
        lab->tmrRellotge_Timer();
        ++clicks;
        ASSERT_TRUE(Finite()) << clicks;
    }
    EXPECT_LT(clicks, 400);
    EXPECT_EQ(lab->model.boxDepth, lab->HScrollVolum->minimum());
    EXPECT_GT(SmallestEdge(lab->model.particleCount, lab->model.diameter * 1.01f),
              lab->HScrollVolum->maximum());
    EXPECT_LT(lab->model.diameter, 0.3f * lab->model.boxDepth);
}

// With the focus in one of the window's text boxes the fine-tuning shortcuts still reach their
// menu items, and still do nothing while the Tools menu is locked by a table.
TEST_F(ToolsWindow, FineTuningShortcutsWorkWithTheFocusInATextBox) {
    lab->show();
    lab->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lab.get()));
    const struct {
        Qt::Key key;
        double factor;
    } keys[] = {{Qt::Key_A, 1.01}, {Qt::Key_D, 0.99}};
    for (QWidget* box :
         {static_cast<QWidget*>(lab->txtPres), static_cast<QWidget*>(lab->txtVolum),
          static_cast<QWidget*>(lab->txtNombreP), static_cast<QWidget*>(lab->txtDades)}) {
        box->setEnabled(true);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (const auto& k : keys) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + std::to_string(k.key));
            const float before = lab->model.diameterSetting;
            QTest::keyClick(box, k.key, Qt::ControlModifier);
            EXPECT_EQ(lab->model.diameterSetting, static_cast<float>(before * k.factor));
            EXPECT_EQ(lab->model.diameter, lab->model.diameterSetting);  // a new population
        }
    }
    lab->DadesPosTotes->trigger();
    lab->txtDades->setFocus();
    const float locked = lab->model.diameterSetting;
    for (const auto& k : keys) QTest::keyClick(lab->txtDades, k.key, Qt::ControlModifier);
    EXPECT_EQ(lab->model.diameterSetting, locked);
}

}  // namespace
}  // namespace orvanel::testing

// The lab as the page's script sees it: one object that owns the model's session, its clock
// and its random numbers.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/table_formats.h"
#include "lab/model/particles.h"
#include "web/lab_session.h"
#include "web/number_samples.h"
#include "web/page_clock.h"

namespace orvanel {
namespace {

using emscripten::val;

class WebLab {
  public:
    // A fake clock starts standing at `fakeStart` (seconds); without it the system's clock runs.
    WebLab(double seedHigh, double seedLow, int count, bool fake, double fakeStart)
        : random_(Seed(seedHigh, seedLow)),
          clock_(Stood(fake, fakeStart)),
          session_(clock_, random_, count) {}

    LabSession& session() { return session_; }
    void advance(double seconds) { clock_.advance(seconds); }

    val sizes() { return View(session_.Frame().size); }
    val lefts() { return View(session_.Frame().left); }
    val tops() { return View(session_.Frame().top); }

    val fits() const {
        const TableFits f = session_.fits();
        val out = val::object();
        out.set("kind", static_cast<int>(f.kind));
        val rows = val::array();
        for (const Point& p : f.rows) {
            val point = val::object();
            point.set("x", p.x);
            point.set("y", p.y);
            rows.call<void>("push", point);
        }
        out.set("rows", rows);
        if (f.hyperbola)
            out.set("hyperbola", Object({{"k", f.hyperbola->k}, {"r2", f.hyperbola->r2}}));
        if (f.line) {
            out.set("line", Object({{"slope", f.line->slope},
                                    {"intercept", f.line->intercept},
                                    {"r2", f.line->r2}}));
        }
        if (f.productSpread) {
            out.set("product", Object({{"mean", f.productSpread->mean},
                                       {"sdPercent", f.productSpread->sdPercent}}));
        }
        if (f.zero)
            out.set("zero", Object({{"kelvin", f.zero->kelvin}, {"celsius", f.zero->celsius}}));
        return out;
    }

    val history() const {
        val out = val::array();
        for (const Sample& s : session_.history()) {
            val sample = Object({{"time", s.time},
                                 {"pressure", s.pressure},
                                 {"temperature", s.temperature},
                                 {"requested", s.requested}});
            sample.set("theory", s.theory ? val(*s.theory) : val::null());
            out.call<void>("push", sample);
        }
        return out;
    }

    // The saved CSV's bytes as they are: a text through the page's decoder would lose the
    // byte-order mark. The view lasts until the next call; the page copies it.
    val csvBytes() {
        bytes_ = session_.tableCsv();
        return val(emscripten::typed_memory_view(
            bytes_.size(), reinterpret_cast<const unsigned char*>(bytes_.data())));
    }

    val thermometer() const {
        const ThermometerHeights h = session_.thermometer();
        return Object({{"fill", h.fill}, {"empty", h.empty}});
    }

    // Every particle's position and velocity and the wall impulse, as the bits of their
    // singles: what the desktop's run of the same script prints.
    std::string snapshot() const {
        const GasModel& m = session_.model;
        std::string out = Bits(session_.state.wallImpulse);
        for (int i = 0; i < m.particleCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            for (float v : {m.posX[k], m.posY[k], m.posZ[k], m.velX[k], m.velY[k], m.velZ[k]})
                out += " " + Bits(v);
        }
        return out;
    }

  private:
    static std::uint64_t Seed(double high, double low) {
        return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint32_t>(low);
    }
    static PageClock Stood(bool fake, double start) {
        PageClock clock;
        if (fake) clock.stand(start);
        return clock;
    }
    static val View(const std::array<float, kParticleSlots>& a) {
        return val(emscripten::typed_memory_view(a.size(), a.data()));
    }
    static val Object(std::initializer_list<std::pair<const char*, double>> fields) {
        val o = val::object();
        for (const auto& [name, value] : fields) o.set(name, value);
        return o;
    }
    static std::string Bits(float v) {
        std::uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        char text[9];
        std::snprintf(text, sizeof text, "%08x", b);
        return text;
    }

    MixRandom random_;
    PageClock clock_;
    std::string bytes_;
    LabSession session_;
};

// The session's members, reached through the lab.
#define SESSION(method) +[](WebLab& lab) { return lab.session().method(); }

}  // namespace

EMSCRIPTEN_BINDINGS(orvanel_lab) {
    using namespace emscripten;
    class_<WebLab>("Lab")
        .constructor<double, double, int, bool, double>()
        .function("advance", &WebLab::advance)
        .function("sizes", &WebLab::sizes)
        .function("lefts", &WebLab::lefts)
        .function("tops", &WebLab::tops)
        .function("fits", &WebLab::fits)
        .function("history", &WebLab::history)
        .function("thermometer", &WebLab::thermometer)
        .function("csvBytes", &WebLab::csvBytes)
        .function("snapshot", &WebLab::snapshot)
        .function(
            "referenceTimer", +[](WebLab& l) { l.session().ReferenceTimer(); })
        .function(
            "motionTimer", +[](WebLab& l) { l.session().MotionTimer(); })
        .function(
            "setFramePeriod", +[](WebLab& l, double ms) { l.session().SetFramePeriod(ms); })
        .function(
            "setVolumeEdge", +[](WebLab& l, int edge) { l.session().SetVolumeEdge(edge); })
        .function(
            "setClockInterval", +[](WebLab& l, int ms) { l.session().SetClockInterval(ms); })
        .function(
            "startPvTable",
            +[](WebLab& l) { l.session().StartPressureTable(TableKind::PressureVolume); })
        .function(
            "startPtTable",
            +[](WebLab& l) { l.session().StartPressureTable(TableKind::PressureTemperature); })
        .function(
            "clearTables", +[](WebLab& l) { l.session().ClearTables(); })
        .function(
            "setCount", +[](WebLab& l, int n) { l.session().SetCount(n); })
        .function(
            "setDiameterRatio", +[](WebLab& l, float r) { l.session().SetDiameterRatio(r); })
        .function(
            "setMeasureInterval", +[](WebLab& l, float s) { l.session().SetMeasureInterval(s); })
        .function(
            "setRealCollisions", +[](WebLab& l, bool on) { l.session().SetRealCollisions(on); })
        .function(
            "newPositions", +[](WebLab& l) { l.session().NewPositions(); })
        .function(
            "freeze", +[](WebLab& l) { l.session().Freeze(); })
        .function(
            "unfreeze", +[](WebLab& l) { l.session().Unfreeze(); })
        .function("frozen", SESSION(frozen))
        .function("status", SESSION(status))
        .function("pressureText", SESSION(pressureText))
        .function("temperatureText", SESSION(temperatureText))
        .function("volumeText", SESSION(volumeText))
        .function("propertiesText", SESSION(propertiesText))
        .function("pressureTablesEnabled", SESSION(pressureTablesEnabled))
        .function(
            "tableKind", +[](WebLab& l) { return static_cast<int>(l.session().tableKind()); })
        .function("tableText", SESSION(tableText))
        .function("tableOdsContent", SESSION(tableOdsContent))
        .function("tableVersion", SESSION(tableVersion))
        .function(
            "tableEmpty", +[](WebLab& l) { return IsEmpty(l.session().state.table); })
        .function("measurements", SESSION(measurements))
        .function("clockBehind", SESSION(clockBehind))
        .function(
            "count", +[](WebLab& l) { return static_cast<int>(l.session().model.particleCount); })
        .function(
            "diameter", +[](WebLab& l) { return l.session().model.diameter; })
        .function(
            "boxEdge", +[](WebLab& l) { return l.session().model.boxWidth; })
        .function(
            "boxWidthMin", +[](WebLab& l) { return l.session().model.boxWidthMin; })
        .function(
            "boxWidthMax", +[](WebLab& l) { return l.session().model.boxWidthMax; })
        .function(
            "frameInset", +[](WebLab& l) { return l.session().model.frameInset; })
        .function(
            "clockInterval",
            +[](WebLab& l) { return static_cast<int>(l.session().state.clockInterval); })
        .function(
            "measuredTemperature", +[](WebLab& l) { return l.session().state.measuredTemperature; })
        .function(
            "thermoScaleMax", +[](WebLab& l) { return l.session().state.thermoScaleMax; })
        .function(
            "requestedTemperature",
            +[](WebLab& l) { return RequestedTemperature(l.session().state.clockInterval); });
    // The volume box's text for a box of another edge, for the bar's spoken value.
    function(
        "volumeTextAt", +[](WebLab& l, int edge) {
            GasModel m = l.session().model;
            SetCubeEdge(m, static_cast<float>(edge));
            return FreeVolumeText(m);
        });
    function(
        "numberSamples", +[](double seed, int count) {
            return NumberSamples(static_cast<std::uint64_t>(seed), count);
        });
    function(
        "odsManifest", +[] { return std::string(kOdsManifest); });
    function(
        "odsMimeType", +[] { return std::string(kOdsMimeType); });
    function(
        "requestedTemperatureOf", +[](int ms) { return RequestedTemperature(ms); });
}

}  // namespace orvanel

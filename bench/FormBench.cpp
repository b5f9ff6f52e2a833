// A whole layered form in the real skin, composed as the program's windows
// are, against references in the same run. The form is page-sized (780 x
// 620, the window's backdrop with the page frame) and carries what a page
// shows: 20 labels with the glow, switches, buttons and pictures, most of
// them on the page's content panel. It runs natively on the simulated
// machine, whose fixed-cell rasterizer is much cheaper than GDI's, so the
// label figures understate what keeping the labels' looks saves on Windows.
//
// Each case runs with repetitions in random order; the figures are medians,
// and the ratios at the end are ratios of medians:
//   recomposition / pure compositing: what painting the children adds to
//     the unavoidable part, blending the finished layer over the background;
//   every label redrawn / recomposition: what the labels' kept looks save;
//   reused buffers / fresh buffers: what keeping the window-sized images saves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/Form.h"
#include "graphics/Image.h"
#include "gui/ControlBuilders.h"
#include "gui/GsPanel.h"
#include "gui/StateButton.h"
#include "gui/graphics/ImageConverter.h"
#include "gui/util/LayeredComposition.h"
#include "platform/Machine.h"
#include "sim/SimMachine.h"
#include "skin/SkinHelper.h"
#include "system/ExecutableFolder.h"

namespace {

constexpr int Repetitions = 15;
constexpr int LabelRadius = 3;

// The page frame's place on the window and the content panel inside its border.
constexpr TPoint FramePlace{15, 192};
constexpr int FrameBorder = 2;
constexpr int Rows = 6;
constexpr int RowPitch = 60;

// The form with its controls, on a simulated machine installed for the run.
class PageForm {
 public:
  PageForm() {
    skin::InstallSkinHelper(machine_);
    application_.Initialize();
    form_ = TForm::Create<TForm>(&application_);
    const String folder = ExecutableFolder() + u"resource\\";
    LoadImage(folder + u"BG.png", background_);
    TBitmap frame;
    LoadImage(folder + u"inner-BG.png", frame);
    AlphaBlendImage(background_, TRect{FramePlace.X, FramePlace.Y, FramePlace.X + frame.Width(),
                                       FramePlace.Y + frame.Height()},
                    frame, TPoint{0, 0});
    form_->SetBounds(100, 80, background_.Width(), background_.Height());
    Build(frame.Width(), frame.Height());
  }

  TForm& Form() { return *form_; }
  const TBitmap& Background() const { return background_; }
  std::vector<gs::GsLabel*>& Labels() { return labels_; }

 private:
  gs::GsLabel* Label(TWinControl* parent, int left, int top, const String& caption) {
    gs::GsLabel* label = gs::BuildLabel(parent, left, top, caption);
    label->Radiation().SetRadius(LabelRadius);
    labels_.push_back(label);
    return label;
  }

  void Build(int frameWidth, int frameHeight) {
    gs::BuildImage(form_, 29, 105, u"icons\\system.png");
    gs::GsLabel* description = Label(form_, 135, 105, u"Switches for the write-heavy features of Windows.");
    description->SetAutoSize(false);
    description->SetWordWrap(true);
    description->SetBounds(135, 105, 600, 70);
    Label(form_, 27, 198, u"Changes take effect after a restart.");
    new StateButton(form_, u"Apply", u"Apply", u"Apply button\\applybutton", 579, 624, &background_);

    auto* panel = new gs::GsPanel(form_);
    panel->SetParent(form_);
    const int width = frameWidth - 2 * FrameBorder, height = frameHeight - 2 * FrameBorder;
    panel->Appearance().Unchecked().SetImage(gs::Raised, TBitmap(width, height, pf32bit));
    panel->SetInputBkgnd(&background_);
    panel->SetBounds(FramePlace.X + FrameBorder, FramePlace.Y + FrameBorder, width, height);

    const String onOff = ExecutableFolder() + u"resource\\on.off\\";
    const gs::CheckBoxImagePaths switchLooks{onOff + u"btm_d.png", onOff + u"btm_d.png", String(),
                                             onOff + u"btm_d.png", onOff + u"btm_n.png", onOff + u"btm_n.png",
                                             String(),             onOff + u"btm_n.png"};
    for (int row = 0; row < Rows; ++row) {
      const int top = 36 + row * RowPitch;
      Label(panel, 20, top, u"Hibernation");
      gs::GsLabel* text = Label(panel, 156, top, u"Frees the disk space the memory image takes, and the writes.");
      text->SetAutoSize(false);
      text->SetWordWrap(true);
      text->SetBounds(156, top, 540, 36);
      Label(panel, 156, top + 36, u"Currently: Windows default");
      if (row % 2 == 0) {
        gs::BuildCheckBox(panel, nullptr, 18, top + 29, switchLooks, u"Optimize", u"Optimize");
      } else {
        new StateButton(panel, u"Default", std::nullopt, u"redo\\default", top - 2, 132, nullptr);
      }
    }
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
  TApplication application_;
  TForm* form_ = nullptr;
  TBitmap background_;
  std::vector<gs::GsLabel*> labels_;
};

PageForm& Page() {
  static PageForm page;
  return page;
}

// The layer the form's children paint, as a composition makes it.
void PaintLayer(TBitmap& layer) {
  PageForm& page = Page();
  layer.SetSize(page.Background().Width(), page.Background().Height());
  for (int i = 0; i < page.Form().ControlCount(); ++i) {
    TControl* child = page.Form().Controls(i);
    if (child->Visible()) gs::PaintLayerChild(*child, layer);
  }
}

void Recomposition(benchmark::State& state) {
  PageForm& page = Page();
  gs::LayeredComposition composition;
  for (auto _ : state) {
    benchmark::DoNotOptimize(composition.Compose(page.Form(), page.Background(), &gs::PaintLayerChild).ScanLine(0));
  }
}

// The reference: the same layer, already painted, blended over a copy of the
// background in a kept image.
void PureCompositing(benchmark::State& state) {
  PageForm& page = Page();
  TBitmap layer, surface;
  PaintLayer(layer);
  for (auto _ : state) {
    surface.Assign(page.Background());
    AlphaBlendImage(surface, TRect{0, 0, layer.Width(), layer.Height()}, layer, TPoint{0, 0});
    benchmark::DoNotOptimize(surface.ScanLine(0));
  }
}

// Every label's look out of date at every composition, as when each label
// drew its caption and glow at each paint. A shadow change while loading
// changes the look without measuring the label again.
void RecompositionEveryLabelRedrawn(benchmark::State& state) {
  PageForm& page = Page();
  gs::LayeredComposition composition;
  for (gs::GsLabel* label : page.Labels()) label->SetLoading(true);
  std::uint8_t opacity = gs::GsLabel::DefaultShadowOpacity;
  for (auto _ : state) {
    opacity ^= 1;
    for (gs::GsLabel* label : page.Labels()) label->Radiation().SetOpacity(opacity);
    benchmark::DoNotOptimize(composition.Compose(page.Form(), page.Background(), &gs::PaintLayerChild).ScanLine(0));
  }
  for (gs::GsLabel* label : page.Labels()) {
    label->Radiation().SetOpacity(gs::GsLabel::DefaultShadowOpacity);
    label->SetLoading(false);
  }
}

// As a composition did before it kept its images: a new layer and a new
// surface at every update.
void RecompositionFreshBuffers(benchmark::State& state) {
  PageForm& page = Page();
  for (auto _ : state) {
    gs::LayeredComposition composition;
    benchmark::DoNotOptimize(composition.Compose(page.Form(), page.Background(), &gs::PaintLayerChild).ScanLine(0));
  }
}

// The same pair on a form without children: the buffers and the blend alone.
void EmptyFormReusedBuffers(benchmark::State& state) {
  PageForm& page = Page();
  TForm* empty = TForm::Create<TForm>(nullptr);
  gs::LayeredComposition composition;
  for (auto _ : state) {
    benchmark::DoNotOptimize(composition.Compose(*empty, page.Background(), &gs::PaintLayerChild).ScanLine(0));
  }
  delete empty;
}

void EmptyFormFreshBuffers(benchmark::State& state) {
  PageForm& page = Page();
  TForm* empty = TForm::Create<TForm>(nullptr);
  for (auto _ : state) {
    gs::LayeredComposition composition;
    benchmark::DoNotOptimize(composition.Compose(*empty, page.Background(), &gs::PaintLayerChild).ScanLine(0));
  }
  delete empty;
}

struct Ratio {
  const char* what;
  const char* numerator;
  const char* denominator;
};

constexpr Ratio Ratios[] = {
    {"recomposition / pure compositing (goal: at most 1.5)", "page/recomposition", "page/pure_compositing"},
    {"every label redrawn / labels kept", "page/recomposition_every_label_redrawn", "page/recomposition"},
    {"page: reused buffers / fresh buffers", "page/recomposition", "page/recomposition_fresh_buffers"},
    {"empty form: reused buffers / fresh buffers", "empty_form/reused_buffers", "empty_form/fresh_buffers"},
};

// The console's report, keeping every case's median for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void PrintRatios() const {
    std::printf("\nRatios of medians over %d repetitions:\n", Repetitions);
    for (const Ratio& ratio : Ratios) {
      auto numerator = medians_.find(ratio.numerator), denominator = medians_.find(ratio.denominator);
      if (numerator == medians_.end() || denominator == medians_.end()) continue;
      std::printf("  %-54s %.2f\n", ratio.what, numerator->second / denominator->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of different cases take turns, so a busy spell of a shared
  // machine falls on all of them alike.
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments{argv[0], interleaving.data()};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());

  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"page/recomposition", Recomposition},
      {"page/pure_compositing", PureCompositing},
      {"page/recomposition_every_label_redrawn", RecompositionEveryLabelRedrawn},
      {"page/recomposition_fresh_buffers", RecompositionFreshBuffers},
      {"empty_form/reused_buffers", EmptyFormReusedBuffers},
      {"empty_form/fresh_buffers", EmptyFormFreshBuffers},
  };
  for (const auto& [name, function] : cases) {
    benchmark::RegisterBenchmark(name, function)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  Page();
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

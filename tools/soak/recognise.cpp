/*
 * Tells which screen a frame shows by comparing it with probes, lists of pixel positions and the
 * colours expected there. Build makes the probes from the loaded pictures and fonts and has to run
 * first; before it the answer is Unknown. Recognise then takes the first screen whose probe agrees
 * well enough, leaving the help pages and the two menus to last, since those need several probes
 * to tell them apart. Message answers a separate question about the same pixels: which of three
 * message headings is on show.
 */
#include "soak/recognise.h"

#include <algorithm>

#include "app/menu_rows.h"
#include "game/modes.h"
#include "gfx/assets.h"

namespace tarvel {

namespace {

// With 800 points about 80 may disagree, which leaves room for something small drawn over the
// screen.
constexpr double kSure = 0.9;
constexpr size_t kPoints = 800;
// Part of the expected colours, so it has to equal the alpha the menus blend their idle rows with.
constexpr int kIdleRowAlpha = 100;

bool Sure(const Probe& probe, const uint32_t* pixels) {
  return probe.Match(pixels) >= kSure;
}

// Position and colour lists grow together, so entry i of one still belongs to entry i of the
// other. The larger part weighs more in the joint match.
Probe Both(Probe a, const Probe& b) {
  a.at.insert(a.at.end(), b.at.begin(), b.at.end());
  a.colour.insert(a.colour.end(), b.colour.begin(), b.colour.end());
  return a;
}

// What a help page shows at a pixel: its own pixel, or the backdrop where it is masked.
Pixel HelpPixel(int page, int index) {
  // One index serves both pictures, so both must have the same width.
  Pixel own = Pictures.HelpImages[page]->pixels[index];
  return IsMaskPixel(own) ? Pictures.BackgroundImage->pixels[index] : own;
}

// Only the pixels where this page differs from both others, so that no page
// is taken for another however much they share.
Probe HelpPageProbe(int page) {
  // Drawn at (0, 0), so a probe index is also an index into the help pictures. Where this page is
  // masked it gives no points, even if the others differ there.
  Probe all = MaskedImageProbe(Pictures.HelpImages[page], 0, 0);
  Probe own;
  for (size_t i = 0; i < all.at.size(); ++i) {
    int index = all.at[i];
    bool distinct = true;
    for (int other = 1; other <= 3; ++other) {
      // The probe holds 0xRRGGBB, so the top byte of the other page's pixel is cut off before
      // comparing.
      if (other != page && (HelpPixel(other, index) & 0xFFFFFF) == all.colour[i]) distinct = false;
    }
    if (distinct) own.Add(index % kScreenWidth, index / kScreenWidth, all.colour[i]);
  }
  return own.Thin(kPoints);
}

template <size_t N>
std::vector<Probe> RowProbes(const std::array<MenuRow, N>& rows) {
  std::vector<Probe> probes(N);
  for (size_t k = 0; k < N; ++k) {
    // Menu rows count from 1 and the array from 0, hence k + 1.
    probes[k] = BlendedTextProbe(rows[k].x, MenuRowY(static_cast<int>(k) + 1), rows[k].text,
                                 NormalFont, kIdleRowAlpha, Pictures.BackgroundImage);
    probes[k].Thin(kPoints);
  }
  return probes;
}

int RowsShown(const std::vector<Probe>& rows, const uint32_t* pixels) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [&](const Probe& p) { return Sure(p, pixels); }));
}

}  // namespace

// Names stand in the order of ScreenId. A new id needs its name at the same place and a larger
// kScreenIds; a name left out would be a null pointer.
const char* ScreenName(ScreenId screen) {
  static constexpr std::array<const char*, kScreenIds> kNames = {
      "unknown", "splash", "main",  "mode",    "options", "help1", "help2",
      "help3",   "play",   "pause", "message", "results", "name",  "table"};
  // cppcheck-suppress CastIntegerToAddressAtReturn ; the table holds pointers, not integers
  return kNames[static_cast<int>(screen)];
}

// Must hold before Build, which reads through these pointers. Help pages are numbered from 1, so
// entry 0 is not asked for.
bool Recogniser::PicturesLoaded() {
  return Font24.height > 0 && NormalFont.height > 0 && Pictures.BackgroundImage &&
         Pictures.TitleImage && Pictures.OptionsImage && Pictures.GameOverImage &&
         Pictures.HelpImages[1] && Pictures.HelpImages[2] && Pictures.HelpImages[3];
}

void Recogniser::Build(Point park) {
  splash_ = FillProbe(0, 0, 150, kScreenHeight, 0xC80000).Thin(kPoints);
  nameEntry_ = Both(GridTextProbe(34, 22, "NEW HIGH SCORE!!"),
                    GridTextProbe(35, 22, "ENTER YOUR NAME! :  ? "));
  nameEntry_.Thin(kPoints);
  highScores_ = Both(TextProbe(175, 10, "HIGHSCORES", NormalFont),
                     TextProbe(200, 400, "Press escape to continue!", Font24));
  highScores_.Thin(kPoints);
  // The picture is thinned before joining, so that its many pixels do not swamp the text, which
  // keeps all its points.
  results_ = Both(MaskedImageProbe(Pictures.GameOverImage, 100, 100).Thin(kPoints),
                  TextProbe(100, 310, "Press Escape to continue", Font24));
  message_ = TextProbe(100, 240, "Press space to continue", Font24);
  // Same order as MessageKind from LevelUp on, because Message turns the index into the kind.
  messages_ = {TextProbe(100, 200, ModeOf(GameMode::Arcade).rule.levelUp.text, NormalFont),
               TextProbe(100, 200, ModeOf(GameMode::TimeTrial).rule.failure.text, NormalFont),
               TextProbe(100, 200, ModeOf(GameMode::Challenge).rule.failure.text, NormalFont)};
  // With park at (300, 200) the text is looked for at (340, 210); a pointer resting elsewhere
  // leaves the pause unrecognised.
  pause_ = TextProbe(park.x + 40, park.y + 10, "Game Paused! Press P to Continue!", Font24);
  // Labels only, as the values beside them change during play.
  play_ =
      Both(Both(TextProbe(300, 150, "Score : ", Font24), TextProbe(300, 190, "Time : ", Font24)),
           TextProbe(300, 280, "Explodes : ", Font24));
  options_ = MaskedImageProbe(Pictures.OptionsImage, 50, 20).Thin(kPoints);
  title_ = MaskedImageProbe(Pictures.TitleImage, 30, 20).Thin(kPoints);
  mainRows_ = RowProbes(kMainMenuRows);
  modeRows_ = RowProbes(kModeMenuRows);
  helpFooter_ = TextProbe(400, 460, "Click to proceed", Font24);
  for (int page = 1; page <= 3; ++page)
    helpPages_[page - 1] = HelpPageProbe(page);
  built_ = true;
}

// The hovered row is highlighted and the pointer and a mode's description lie
// over the rows near it, so two clean rows of one menu and fewer of the other
// decide.
ScreenId Recogniser::RecogniseMenu(const uint32_t* pixels) const {
  if (!Sure(title_, pixels)) return ScreenId::Unknown;
  // Three main rows against one mode row gives MainMenu; two against two stays Unknown.
  int main = RowsShown(mainRows_, pixels);
  int mode = RowsShown(modeRows_, pixels);
  if (main >= 2 && main > mode) return ScreenId::MainMenu;
  if (mode >= 2 && mode > main) return ScreenId::ModeMenu;
  return ScreenId::Unknown;
}

ScreenId Recogniser::RecogniseHelp(const uint32_t* pixels) const {
  if (!Sure(helpFooter_, pixels)) return ScreenId::Unknown;
  for (int page = 0; page < 3; ++page) {
    // Relies on Help1 to Help3 being consecutive: index 2 gives Help3.
    if (Sure(helpPages_[page], pixels))
      return static_cast<ScreenId>(static_cast<int>(ScreenId::Help1) + page);
  }
  return ScreenId::Unknown;
}

// A paused game still shows its last frame's HUD until the blends fade it,
// so the pause comes before play.
ScreenId Recogniser::Recognise(const uint32_t* pixels) const {
  if (!built_) return ScreenId::Unknown;
  if (Sure(splash_, pixels)) return ScreenId::Splash;
  if (Sure(nameEntry_, pixels)) return ScreenId::NameEntry;
  if (Sure(highScores_, pixels)) return ScreenId::HighScores;
  if (Sure(results_, pixels)) return ScreenId::Results;
  if (Sure(message_, pixels)) return ScreenId::Message;
  if (Sure(pause_, pixels)) return ScreenId::Pause;
  if (Sure(play_, pixels)) return ScreenId::Play;
  if (Sure(options_, pixels)) return ScreenId::Options;
  ScreenId help = RecogniseHelp(pixels);
  if (help != ScreenId::Unknown) return help;
  return RecogniseMenu(pixels);
}

MessageKind Recogniser::Message(const uint32_t* pixels) const {
  for (int k = 0; k < 3; ++k) {
    // Index 1 gives kind 2, TimeOver; 0 is kept for Unknown.
    if (Sure(messages_[k], pixels)) return static_cast<MessageKind>(k + 1);
  }
  return MessageKind::Unknown;
}

}  // namespace tarvel

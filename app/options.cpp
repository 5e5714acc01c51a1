/*
 * Turns the argument list into an Options value or one error text. ParseOptions walks the list
 * once from left to right, with two lambdas that fetch and check the value behind a flag and move
 * the index past it. The first error ends the walk; without one, CheckReplayFlags judges the
 * combination of flags. Options is filled along the way, so after an error it is only partly set
 * and the error must be tested first.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "framework/managers/data_manager.h"

namespace app {
namespace {

// Succeeds only if the whole text is one number that fits T: for "12x" from_chars stops at the x,
// so ptr differs from end, and an empty text is refused too. Leading spaces and a plus sign are
// not accepted, and the locale plays no part.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A replay takes the game's flags from its file: giving them again would only contradict it.
std::string CheckReplayFlags(const std::vector<std::string>& args, const Options& o) {
  // Tested before the early return below, which lets every command line without a replay through.
  // An empty name can stand for "no replay" because ParseOptions refuses an empty file.
  if (o.speedGiven && o.replay.empty()) return "--speed needs --replay FILE";
  if (o.replay.empty()) return {};
  for (const char* flag : {"--seed", "--dt", "--dev", "--demo", "--autoplay", "--data-dir", "--record", "--levels",
                           "--runs", "--start-level"})
    for (const std::string& arg : args)
      if (arg == flag) return std::string("--replay takes the game's flags from the file; drop ") + flag;
  if (o.headless && o.speedGiven) return "--speed paces a replay in the window; a headless replay runs as fast as it can";
  return {};
}

}  // namespace

// The ranges and defaults are spelled out by hand here, so a changed check in ParseOptions needs
// its line changed too.
std::string Usage() {
  return "usage: digdance [options]\n"
         "  --headless         no window, no GL, no audio device; fixed frame time\n"
         "  --frames N         run N frames, then quit as a user would (the save is written)\n"
         "  --dt SECONDS       frame time in headless mode (default 1/60); with a window, a fixed step\n"
         "                     too, drawn as fast as the machine allows\n"
         "  --data-dir DIR     the persistent data folder (save file, preferences, analytics)\n"
         "  --seed N           seed of the random numbers, for reproducible runs\n"
         "  --screenshot FILE  with a window: write the last frame as PNG before quitting\n"
         "  --dev              developer mode: also place the developer tools\n"
         "  --autoplay [win|lose|rough]  a built-in player taps the buttons and digs each wall along\n"
         "                     the frozen pose (win, the default), digs nothing (lose), or digs as a\n"
         "                     hurried newcomer would (rough: wobbly strokes from the body's centre along\n"
         "                     each limb, late, touch-ups skipped; drawn from --seed), level after level\n"
         "  --levels N         quit as a user would once N runs are won (for soak runs with --autoplay)\n"
         "  --runs N           quit as a user would once N runs have ended, won or lost\n"
         "  --start-level N    play from level N: it is written into the save first, as if reached\n"
         "  --demo NAME        show a demo scene instead of the game: wall (dig a wall by touch or mouse),\n"
         "                     props (every obstacle prop at work), render (what the renderer draws: lit\n"
         "                     mesh, text, bar, dug panel, shadow, particles), dance (the figure dancing each\n"
         "                     dance, its shadow on a wall; Space drops it as a ragdoll, N: next dance)\n"
         "  --record FILE      write what the run needs to happen again: flags, starting save, each\n"
         "                     frame's time step and input (a window run also keeps last-run.ddr in the\n"
         "                     data folder)\n"
         "  --replay FILE      play a recorded run again (headless or in a window), in a temporary data\n"
         "                     folder; ends with the recorded run's summary line; exit 5 if it diverges\n"
         "  --speed N          with --replay in a window: play N times as fast (0.05 to 100)\n"
         "  --version          print the version of this build\n"
         "  --help             show this text\n"
         "exit status: 0 done, 1 no window or no screenshot, 2 a bad command line or replay file, 3 a file\n"
         "could not be written: the save, the preferences, the summary line, this text (stderr says which\n"
         "and why), 4 the data folder is in use by another digdance (stderr names its process), 5 a replay\n"
         "that diverged from its recording\n";
}

// A flag given twice keeps its last value.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as it stands and steps i onto it, so the loop goes on behind it: for
    // "--frames 10 --dev", i moves from 0 to 1 and the next turn reads --dev.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Shared by the branches below so that the rejected text is still at hand for the error
    // message.
    std::string v;
    // A whole number of at least `least` after the flag; `what` names it in the error.
    auto whole = [&](int& out, int least, const char* what) {
      if (!value(v)) return false;
      // The number is stored before it is compared with least, so a refused -5 stays in out; the
      // error keeps it from being used.
      if (!ParseNumber(v, out) || out < least) {
        result.error = arg + " needs " + what + ", not \"" + v + "\"";
        return false;
      }
      return true;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev") {
      o.dev = true;
    } else if (arg == "--autoplay") {
      o.autoplay = Autoplay::Win;
      // The mode is optional: only these words are taken as its value.
      if (i + 1 < args.size()) {
        const std::string& mode = args[i + 1];
        if (mode == "win" || mode == "lose" || mode == "rough") {
          o.autoplay = mode == "lose" ? Autoplay::Lose : mode == "rough" ? Autoplay::Rough : Autoplay::Win;
          // Skipped only when the word was a mode: in "--autoplay --dev" the second argument is
          // left for the next turn.
          ++i;
        }
      }
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--frames") {
      // With 0 as the least value, the default of -1 cannot be typed and keeps meaning that no
      // limit was given.
      if (!whole(o.frames, 0, "a whole number of frames")) break;
    } else if (arg == "--levels") {
      if (!whole(o.levels, 0, "a whole number of levels")) break;
    } else if (arg == "--runs") {
      if (!whole(o.runs, 0, "a whole number of runs")) break;
    } else if (arg == "--start-level") {
      if (!whole(o.startLevel, 1, "a level number from 1 to 999999")) break;
      // The lower bound was checked by whole. The messages write the upper one out, so they must
      // change along with MaxLevel.
      if (o.startLevel > QuarnelEngine::Scripts::Managers::DataManager::MaxLevel) {
        result.error = "--start-level needs a level number from 1 to 999999, not \"" + v + "\"";
        break;
      }
    } else if (arg == "--dt") {
      if (!value(v)) break;
      // from_chars also reads "nan" and "inf". NaN is neither <= 0 nor > 1, so without isfinite it
      // would pass both range tests.
      if (!ParseNumber(v, o.dt) || !std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1) {
        result.error = "--dt needs a frame time in seconds above 0 and at most 1, not \"" + v + "\"";
        break;
      }
      o.fixedStep = true;
    } else if (arg == "--seed") {
      if (!value(v)) break;
      // Parsed into a local first, so o.seed stays empty unless the number is good and "--seed 0"
      // differs from no seed. The unsigned type makes from_chars refuse a minus sign.
      std::uint64_t seed = 0;
      if (!ParseNumber(v, seed)) {
        result.error = "--seed needs a non-negative whole number, not \"" + v + "\"";
        break;
      }
      o.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) break;
      // An empty string is the default, so an empty value could not be told from a missing flag.
      if (o.dataDir.empty()) {
        result.error = "--data-dir needs a folder";
        break;
      }
    } else if (arg == "--demo") {
      if (!value(o.demo)) break;
      if (o.demo != "wall" && o.demo != "props" && o.demo != "render" && o.demo != "dance") {
        result.error = "--demo knows the scenes wall, props, render and dance, not \"" + o.demo + "\"";
        break;
      }
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (arg == "--record" || arg == "--replay") {
      // Both flags follow the same rules; only the field that receives the name differs.
      std::string& file = arg == "--record" ? o.record : o.replay;
      if (!value(file)) break;
      if (file.empty()) {
        result.error = arg + " needs a file";
        break;
      }
    } else if (arg == "--speed") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.speed) || !std::isfinite(o.speed) || o.speed < 0.05f || o.speed > 100) {
        result.error = "--speed needs a factor from 0.05 to 100, not \"" + v + "\"";
        break;
      }
      // "--speed 1" equals the default, so the value alone could not tell CheckReplayFlags that
      // the flag was there.
      o.speedGiven = true;
    } else {
      result.error = "unknown option " + arg + " (see --help)";
      break;
    }
  }
  // Done after the walk because flags may come in any order: "--speed 2" is fine before "--replay
  // FILE". An earlier error is kept.
  if (result.error.empty()) result.error = CheckReplayFlags(args, o);
  return result;
}

}  // namespace app

// The desktop programs' command line, read with CLI11. Every option is declared once, in the function of the mode
// it belongs to; its help group says which mode that is, and an option of the other mode is refused by name.
#include "shell/command_line.h"

#include "eggcatch_version.h"
#include "shell/clock_option.h"
#include "shell/help_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Control runs one way: Parse declares the options against the fields of a CommandLine, lets CLI11
// store the values there, then has CheckOptions judge them together and copy the shared ones from
// `run` to `game`. Failures travel as exceptions up to the two entry points, which turn them into
// an exit status or an error text. These four strings are help headings and also the mark by which
// CheckOptions tells the modes apart, so an option declared under the wrong one is refused in the
// wrong mode.
const char kBothModes[] = "Both modes";
const char kWindowMode[] = "The game in its window";
const char kHeadlessMode[] = "Headless runs (with --headless)";
const char kInformation[] = "Information";

// Long runs are bounded only so that tick counts stay far from overflowing.
constexpr long kMostTicks = 1000000000L;

// The backends this build has, as --help names them.
std::string RendererHelp()
{
    std::string help = "draw with this backend: null draws nothing (a headless run's default);\n"
                       "gl draws with OpenGL (SDL_VIDEODRIVER=offscreen needs no display)";
    if (D3DBackendNamed("native"))
        help += ";\nnative with the system's Direct3D 8";
    std::string order;
    // Two backends A and B give "A, then B": the first gets no separator because `order` is still
    // empty.
    for (const D3DBackend *backend : D3DWindowBackends())
        order += (order.empty() ? "" : ", then ") + std::string(backend->name);
    return help + "\n(a window's default: " + order + ")";
}

// The values land in the headless options whichever mode runs; CheckOptions hands them on after
// the parse.
void AddSharedOptions(CLI::App &app, HeadlessOptions &run)
{
    app.add_option("--workdir", run.workDir, "work in DIR instead of the player's data folder")->type_name("DIR");
    // A callback rather than a bound variable, because the value alone cannot tell a seed of 0
    // from no seed: seedGiven records that the option was there.
    app.add_option_function<unsigned>(
           "--seed", [&run](const unsigned &seed) { run.seedGiven = true, run.seed = seed; },
           "seed of the game's random numbers (0 to 4294967295; default: the time)")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--clock",
           [&run](const std::string &text) {
               // Thrown inside the parse, so a bad time takes the same ParseError path as an
               // unknown option, and clockGiven is not set.
               if (!ParseClock(text, run.clock))
                   throw CLI::ValidationError("--clock", "expected YYYY-MM-DDTHH:MM:SS, found '" + text + "'");
               run.clockGiven = true;
           },
           "the game's clock starts here and moves 30 ms per tick")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
    app.add_option_function<std::string>(
           "--renderer",
           [&run](const std::string &name) {
               // A null result means an unknown name; the message then lists the names that would
               // do.
               run.renderer = D3DBackendNamed(name);
               if (!run.renderer)
                   throw CLI::ValidationError("--renderer",
                                              "expected " + D3DBackendNames(" or ") + ", found '" + name + "'");
           },
           RendererHelp())
        ->type_name(D3DBackendNames("|"));
    app.add_option("--state-out", run.stateOutPath,
                   "write the game's state as JSON to FILE:\n"
                   "in the window after every tick, headless after the last")
        ->type_name("FILE");
}

void AddWindowOptions(CLI::App &app, GameAppOptions &game)
{
    app.add_option("--record", game.recordPath, "write the key levels of every tick to FILE as a key script at the end")
        ->type_name("FILE");
    app.add_option("--replay", game.replayPath, "play the key script FILE instead of the keyboard")->type_name("FILE");
    app.add_flag("--skip-setup", game.skipSetup,
                 "start without the device dialog when setup.cfg exists, with the device it keeps");
}

void AddHeadlessOptions(CLI::App &app, HeadlessOptions &run)
{
    // Declares one count of ticks. Values from 1 to kMostTicks pass, so 0 is an error and not a
    // way to switch a feature off. The range's own description is blanked to keep it out of the
    // help text.
    const auto ticks = [&app](const char *name, long &value, const char *help) {
        app.add_option(name, value, help)->check(CLI::Range(1L, kMostTicks).description(""))->type_name("N");
    };
    // No variable is bound: CheckOptions asks the parser how often the flag occurred.
    app.add_flag("--headless", "run without a window, on the null device unless --renderer gl");
    app.add_option("--script", run.scriptPath,
                   "the keys: one entry per line, 'COUNT [KEY ...]' holds exactly these keys\n"
                   "(DirectInput names without DIK_: LSHIFT, F1, RETURN, ...) for COUNT ticks of 30 ms")
        ->type_name("FILE");
    ticks("--random-keys", run.randomKeyTicks, "play N ticks of random key levels from --seed instead of a script");
    app.add_option("--lcd-out", run.lcdOutDir, "write the LCD picture as lcd-TICKS.png into DIR after the last tick")
        ->type_name("DIR");
    ticks("--lcd-every", run.lcdEvery, "with --lcd-out: also after every Nth tick");
    app.add_option("--screenshot", run.screenshotPath,
                   "write the frame after the last tick, 800 x 580, to FILE as a PNG\n"
                   "(implies --renderer gl)")
        ->type_name("FILE");
    ticks("--draw-every", run.drawEvery, "draw and present the 3D frame after every Nth tick");
    ticks("--reset-every", run.resetEvery, "reset the device every N ticks, as a lost device or a mode change does");
    app.add_flag("--audio", run.audio, "also play the game's sounds on the audio device; ticks keep real time (30 ms)");
    app.add_flag("--unpaced", run.unpaced, "with --audio: run the ticks back to back all the same");
    app.add_option("--audio-out", run.audioOutPath,
                   "write the sounds, mixed one tick at the end of every tick, as the player hears\n"
                   "them, to FILE as a WAVE file (8000 Hz, mono, 16 bits)")
        ->type_name("FILE.wav");
    app.add_option("--sound-log", run.soundLogPath,
                   "write a line 'TICK INDEX NAME VOICE' to FILE for every sound played,\n"
                   "TICK counted as the state file's ticks, VOICE the sound's buffer (0 to 4)")
        ->type_name("FILE");
}

// The usage lines stand where CLI11 would put its one-line usage.
class CHelpFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App *, std::string) const override { return kHelpUsage; }
};

void DeclareOptions(CLI::App &app, CommandLine &line)
{
    app.name("eggcatch");
    app.description(std::string("Eggcatch!3D ") + EGGCATCH_VERSION +
                    ": a 3D pocket LCD game console; a wolf with a basket catches eggs.\n");
    app.formatter(std::make_shared<CHelpFormatter>());
    app.footer(std::string(kHelpKeys) + "\n" + kHelpGamepad + "\n" + kHelpFiles + "\n" + kHelpEnvironment);
    // As before CLI11: a repeated option takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // Order matters from here on: CLI11 copies option_defaults into an option when it is added, so
    // each group must be set just before the options that belong to it.
    app.option_defaults()->group(kInformation);
    // Setting the help flag again replaces the one CLI::App makes on its own, which brings it
    // under the group set above.
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string("eggcatch ") + EGGCATCH_VERSION, "print the version and exit");
    app.option_defaults()->group(kBothModes);
    AddSharedOptions(app, line.run);
    app.option_defaults()->group(kWindowMode);
    AddWindowOptions(app, line.game);
    app.option_defaults()->group(kHeadlessMode);
    AddHeadlessOptions(app, line.run);
}

// The checks that span options; each throws the ParseError that names the option at fault.
void CheckOptions(const CLI::App &app, CommandLine &line)
{
    line.headless = app.count("--headless") > 0;
    const std::string otherMode = line.headless ? kWindowMode : kHeadlessMode;
    // For example, `--headless --record keys.txt` makes the window's group the other mode, finds
    // --record in it and refuses it; without --headless the same search catches --script.
    for (const CLI::Option *option : app.get_options())
        if (option->count() > 0 && option->get_group() == otherMode)
            throw CLI::ValidationError(option->get_name(),
                                       line.headless ? "not an option of a headless run" : "only with --headless");
    HeadlessOptions &run = line.run;
    if (run.randomKeyTicks > 0 && !run.scriptPath.empty())
        throw CLI::ValidationError("--random-keys and --script", "the keys come from one or the other");
    // A screenshot shows the real picture, which the null device does not draw.
    if (!run.screenshotPath.empty()) {
        // An explicit null device contradicts the screenshot, while with no --renderer at all
        // OpenGL is filled in. The count is asked because it shows whether the option was given.
        if (app.count("--renderer") > 0 && run.renderer == &kNullBackend)
            throw CLI::ValidationError("--screenshot", "needs --renderer gl");
        if (app.count("--renderer") == 0)
            run.renderer = &kOpenGLBackend;
    }
    line.game.seedGiven = run.seedGiven;
    line.game.seed = run.seed;
    line.game.clockGiven = run.clockGiven;
    line.game.clock = run.clock;
    line.game.stateOutPath = run.stateOutPath;
    // Null stands for no --renderer on the command line, so the window can tell a request from a
    // default.
    line.game.renderer = app.count("--renderer") > 0 ? run.renderer : nullptr;
}

// Declares the options on `app` and reads `args` (the program's name left out) into `line`; throws the
// ParseError CLI11 or a check raises, --help and --version included.
void Parse(std::vector<std::string> args, CLI::App &app, CommandLine &line)
{
    // The options hold references into `line`, so it must outlive the parse, and the checks that
    // span options can run only once every value is in.
    DeclareOptions(app, line);
    std::reverse(args.begin(), args.end()); // CLI11 takes the last argument first
    app.parse(args);
    CheckOptions(app, line);
}

} // namespace

bool ReadCommandLine(int argc, char **argv, CommandLine &line, int &status)
{
    CLI::App app;
    // Help and version arrive as exceptions derived from ParseError, so their handlers must stand
    // before the general one; otherwise asking for help would end as a usage error.
    try {
        Parse(std::vector<std::string>(argv + 1, argv + argc), app, line);
        return true;
    } catch (const CLI::CallForHelp &) {
        std::fputs(app.help().c_str(), stdout);
        status = 0;
    } catch (const CLI::CallForVersion &version) {
        std::printf("%s\n", version.what());
        status = 0;
    } catch (const CLI::ParseError &e) {
        std::fprintf(stderr, "eggcatch: %s\nSee 'eggcatch --help' for the options.\n", e.what());
        status = HeadlessUsage;
    }
    return false;
}

bool ParseHeadlessOptions(int argc, char **argv, HeadlessOptions &options, std::string &error)
{
    std::vector<std::string> args(argv, argv + argc);
    // Appending the flag makes CheckOptions accept the headless options and refuse the window's,
    // without the caller having to pass it.
    args.emplace_back("--headless");
    CLI::App app;
    CommandLine line;
    try {
        Parse(args, app, line);
    } catch (const CLI::ParseError &e) {
        // --help and --version are ParseErrors too, so they also end here and return false.
        error = e.what();
        return false;
    }
    // Copied only after full success, so a refused line leaves the caller's options as they were.
    options = line.run;
    return true;
}

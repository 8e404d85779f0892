/*
 * Drives an Input through scripted steps with an InputRecorder in the scene, then feeds the
 * recorded text back through InputRecording::Parse and an InputPlayer to check that the game reads
 * the same values. The other tests work on the text format itself: what is written, how frames,
 * commands and meta entries come back, and how damaged text or unusable paths are reported. Order
 * matters throughout: the recorder or player is started before the first step, and input set
 * before a Scene::Step belongs to that step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

using engine::Input;
using engine::InputFrame;
using engine::InputPlayer;
using engine::InputRecorder;
using engine::InputRecording;
using engine::Key;
using engine::Scene;

namespace {

// What the game could read in one step.
struct Observed {
  glm::vec2 axes;
  glm::vec2 pointer;
  bool down, pressed, released, overUI, joystick;
  glm::vec2 knob;
  bool escapeDown, escapeUp, w;

  // Floats are compared exactly, with no tolerance, so a replay passes only if positions and stick
  // values survive the trip through text bit for bit.
  bool operator==(const Observed&) const = default;
};

// The values are matched to the fields of Observed by position. Several bools stand next to each
// other, so a changed order would still compile and silently compare the wrong things.
Observed Observe(const Input& in) {
  return {in.Axes(),
          in.PointerPosition(),
          in.PointerDown(),
          in.PointerPressed(),
          in.PointerReleased(),
          in.PointerOverUI(),
          in.Joystick().Active(),
          in.Joystick().KnobPosition(),
          in.GetKeyDown(Key::Escape),
          in.GetKeyUp(Key::Escape),
          in.GetKey(Key::W)};
}

// A scripted player: drags the joystick in a circle, taps a corner button, presses keys, and
// moves the gamepad stick, with irregular float positions.
void Script(Input& in, int step) {
  // Presses inside the joystick area (333.3 is below 1280), so the drag that follows moves a live
  // joystick.
  if (step == 3) in.SetPointer({400.25f, 333.3f}, true);
  // The sideways swing of 180 px exceeds the joystick radius of 129.6 px while the vertical swing
  // of 90.1 px does not, so the circle covers both clamped and unclamped knob positions.
  if (step > 3 && step < 40) {
    const float a = static_cast<float>(step) * 0.37f;
    in.SetPointer({400.25f + 180.0f * std::cos(a), 333.3f + 90.1f * std::sin(a)}, true);
  }
  if (step == 40) in.SetPointer({600, 300}, false, false);
  // Both calls come before a single step: step 50 sees the press and step 51 the release, though
  // nothing is scripted for 51. The recording has to keep the two apart.
  if (step == 50) {  // a tap shorter than a step, on the "button"
    in.SetPointer({50, 60}, true);
    in.SetPointer({50, 60}, false, false);
  }
  // Held over steps 55 and 56, so the down edge falls on step 55 and the up edge on step 57.
  if (step == 55) in.SetKey(Key::Escape, true);
  if (step == 57) in.SetKey(Key::Escape, false);
  if (step >= 60 && step < 70) in.SetKey(Key::W, true);
  if (step == 70) in.SetKey(Key::W, false);
  // The x part grows by 0.1 a step, from 0 at step 72 to 1.7 at step 89. From step 82 on (1.0,
  // -0.33) the vector is longer than 1, so the clamped range of the axes is replayed too.
  if (step >= 72) in.SetGamepadStick({0.1f * static_cast<float>(step - 72), -0.33f});
  if (step == 80) in.SetScreenSize({720, 1280});
}

// Must stay above 80, the last step at which the script changes something on its own; the steps
// after it still move the stick.
constexpr int kSteps = 90;

// Installed in both the live and the replayed scene, because the recording holds only input fields
// and not the blocker. Without it the replay would differ in overUI at the tap at (50, 60).
bool CornerButton(glm::vec2 p) { return p.x < 100 && p.y < 100; }

}  // namespace

TEST(InputRecording, ReplayGivesIdenticalValuesEveryStep) {
  std::vector<Observed> live;
  std::string text;
  {
    Scene scene;
    Input& in = Input::Of(scene);
    in.SetPointerBlocker(CornerButton);
    InputRecorder& rec = scene.AddSystem<InputRecorder>();
    rec.StartInMemory();
    for (int i = 0; i < kSteps; ++i) {
      // Script, step, observe: live[i] is therefore what the game read in step i with that step's
      // input applied, and the replay loop keeps the same order.
      Script(in, i);
      scene.Step();
      live.push_back(Observe(in));
    }
    rec.Stop();
    // Copied out so that the text outlives the scene that owns the recorder.
    text = rec.Text();
  }
  std::string error;
  std::optional<InputRecording> recording = InputRecording::Parse(text, "run.input", &error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->Length(), kSteps);

  Scene scene;
  Input& in = Input::Of(scene);
  in.SetPointerBlocker(CornerButton);
  InputPlayer& player = scene.AddSystem<InputPlayer>();
  player.Play(*recording);
  for (int i = 0; i < kSteps; ++i) {
    // Live device input during a replay is overridden.
    in.SetPointer({999, 999}, true);
    scene.Step();
    // Stops at the first step that differs, since later differences would mostly follow from it.
    ASSERT_EQ(Observe(in), live[static_cast<std::size_t>(i)]) << "step " << i;
  }
  // The player is finished right after the last recorded step, without needing one more.
  EXPECT_TRUE(player.Finished());
  scene.Step();
  // The loop last set the live pointer down at (999, 999), yet it reads as up after the replay has
  // ended. The screen size, in contrast, stays at the recorded value from step 80.
  EXPECT_FALSE(in.PointerDown());
  EXPECT_EQ(in.ScreenSize(), glm::vec2(720, 1280));
}

TEST(InputRecording, WritesOnlyChanges) {
  Scene scene;
  Input& in = Input::Of(scene);
  InputRecorder& rec = scene.AddSystem<InputRecorder>();
  rec.StartInMemory();
  // Runs steps 0 to 9, so the key set next first counts in step 10. In the same way the pointer
  // lands on step 30, and 10 + 20 + 5 steps give "end 35".
  scene.Run(10);
  in.SetKey(Key::D, true);
  scene.Run(20);
  in.SetPointer({12.5f, 7}, true);
  scene.Run(5);
  rec.Stop();
  // The first record names all the fields as a starting point; later ones name only what differs
  // from the frame before. D stays held at step 30 although that line has no keys field.
  EXPECT_EQ(rec.Text(),
            "railguard-input 1\n"
            "0 screen=1080,1920 pointer=0,0 down=0 present=0 keys= stick=0,0\n"
            "10 keys=D\n"
            "30 pointer=12.5,7 down=1 present=1\n"
            "end 35\n");
}

TEST(InputRecording, FileRoundTripAndFramesBetweenRecords) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "railguard_input_roundtrip.input";
  InputRecording rec;
  InputFrame a;
  a.pointer = {{1.1f, 2.2f}, true, true};
  InputFrame b = a;
  b.SetKey(Key::Space, true);
  // Values that a short decimal form would round, so they come back equal only if enough digits
  // are written.
  b.stick = {-0.123456789f, 1e-7f};
  rec.Add(0, a);
  rec.Add(5, a);  // no change: not kept
  rec.Add(9, b);
  // Reaches past the last record at step 9; the frame of that record then holds up to step 19.
  rec.SetLength(20);
  std::string error;
  ASSERT_TRUE(rec.Save(path.string(), &error)) << error;
  std::optional<InputRecording> back = InputRecording::Load(path.string(), &error);
  // Removed before the assertion so that a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Entries().size(), 2u);
  EXPECT_EQ(back->Length(), 20);
  // A step without a record takes the latest one before it: step 8 still reads the frame added at
  // step 0.
  EXPECT_EQ(back->FrameAt(8), a);
  EXPECT_EQ(back->FrameAt(9), b);
  EXPECT_EQ(back->FrameAt(19), b);
}

TEST(InputRecording, MissingFileIsReported) {
  std::string error;
  EXPECT_FALSE(InputRecording::Load("/nonexistent/dir/run.input", &error));
  EXPECT_EQ(error, "/nonexistent/dir/run.input: cannot open the file (No such file or directory)");

  // A FIFO in the file's place is refused at once, not waited on.
  const std::filesystem::path fifo = std::filesystem::temp_directory_path() / "railguard-recording-fifo";
  // Clears what an interrupted run may have left, since mkfifo fails if the path exists.
  std::filesystem::remove(fifo);
  // Opening a FIFO for reading normally blocks until a writer appears, so a plain open here would
  // hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(InputRecording::Load(fifo.string(), &error));
  EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
  std::filesystem::remove(fifo);

  Scene scene;
  InputPlayer& player = scene.AddSystem<InputPlayer>();
  EXPECT_FALSE(player.Load("/nonexistent/dir/run.input", &error));
  EXPECT_FALSE(player.Playing());
  InputRecorder& recorder = scene.AddSystem<InputRecorder>();
  // An unwritable path shows up at Start, before any step is recorded, and leaves the recorder
  // off.
  EXPECT_FALSE(recorder.Start("/nonexistent/dir/out.input", {}, &error));
  EXPECT_EQ(error, "/nonexistent/dir/out.input: cannot write the file");
  EXPECT_FALSE(recorder.Recording());
}

TEST(InputRecording, RecordingWithoutEndLastsToItsLastRecord) {
  std::string error;
  auto rec = InputRecording::Parse("railguard-input 1\n0 down=1\n\n# comment\n7 down=0\n", "cut.input", &error);
  ASSERT_TRUE(rec) << error;
  // With no end line the length is the last record's step plus one: 7 + 1 = 8. Blank lines and
  // comments are skipped.
  EXPECT_EQ(rec->Length(), 8);
  EXPECT_TRUE(rec->FrameAt(6).pointer.down);
  EXPECT_FALSE(rec->FrameAt(7).pointer.down);
}

// A damaged recording is refused with the file name and the line of the fault.
struct DamageCase {
  const char* text;
  const char* error;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  std::string text = c.text;
  // Keeps the multi-line text on one line in the test output.
  std::replace(text.begin(), text.end(), '\n', '|');
  *os << (text.empty() ? "(empty)" : text);
}

class DamagedRecordingTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordingTest, ReportsTheLine) {
  std::string error;
  EXPECT_FALSE(InputRecording::Parse(GetParam().text, "bad.input", &error));
  // The whole message must match, and error lines count from 1 with blank lines included.
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedRecordingTest,
    ::testing::Values(
        DamageCase{"", "bad.input:1: expected the header \"railguard-input 1\""},
        DamageCase{"railguard-input 2\n0 down=1\n", "bad.input:1: expected the header \"railguard-input 1\""},
        DamageCase{"railguard-input 1\n0 down=1\nx down=0\n", "bad.input:3: expected a step number, got \"x\""},
        DamageCase{"railguard-input 1\n-1 down=1\n", "bad.input:2: expected a step number, got \"-1\""},
        DamageCase{"railguard-input 1\n5 down=1\n\n5 down=0\n", "bad.input:4: step 5 does not come after step 5"},
        DamageCase{"railguard-input 1\n0\n", "bad.input:2: a record names at least one field"},
        DamageCase{"railguard-input 1\n0 down\n", "bad.input:2: expected field=value, got \"down\""},
        DamageCase{"railguard-input 1\n0 jump=1\n", "bad.input:2: unknown field \"jump\""},
        DamageCase{"railguard-input 1\n0 down=1 down=0\n", "bad.input:2: field \"down\" given twice"},
        DamageCase{"railguard-input 1\n0 down=yes\n", "bad.input:2: field \"down\": expected 0 or 1, got \"yes\""},
        DamageCase{"railguard-input 1\n0 pointer=3\n",
                   "bad.input:2: field \"pointer\": expected two finite numbers \"x,y\", got \"3\""},
        DamageCase{"railguard-input 1\n0 pointer=3,nan\n",
                   "bad.input:2: field \"pointer\": expected two finite numbers \"x,y\", got \"3,nan\""},
        DamageCase{"railguard-input 1\n0 stick=0.5,0.5x\n",
                   "bad.input:2: field \"stick\": expected two finite numbers \"x,y\", got \"0.5,0.5x\""},
        DamageCase{"railguard-input 1\n0 keys=W+Jump\n", "bad.input:2: unknown key \"Jump\""},
        DamageCase{"railguard-input 1\n0 keys=W+\n", "bad.input:2: unknown key \"\""},
        DamageCase{"railguard-input 1\n0 down=1\n9 down=0\nend 5\n",
                   "bad.input:4: the recording ends after 5 steps but has a record at step 9"},
        DamageCase{"railguard-input 1\nend\n", "bad.input:2: expected \"end <number of steps>\""},
        DamageCase{"railguard-input 1\n0 down=1\nend 10\n11 down=0\n", "bad.input:4: nothing may follow the end line"},
        DamageCase{"railguard-input 1\n0 down=1\nmeta seed=1\n",
                   "bad.input:3: meta lines come before the first record"},
        DamageCase{"railguard-input 1\nmeta seed\n", "bad.input:2: expected \"meta key=value\""},
        DamageCase{"railguard-input 1\nmeta s/x=1\n", "bad.input:2: expected \"meta key=value\""},
        DamageCase{"railguard-input 1\nmeta seed=1 2\n", "bad.input:2: expected \"meta key=value\""},
        DamageCase{"railguard-input 1\nmeta seed=1\nmeta seed=2\n", "bad.input:3: meta \"seed\" given twice"},
        DamageCase{"railguard-input 1\nmeta seed=%4\n", "bad.input:2: meta \"seed\": a broken %-escape"},
        DamageCase{"railguard-input 1\n3 command=a%zz\n", "bad.input:2: field \"command\": a broken %-escape"}));

// The session's description and the commands given between steps come back as written,
// whatever bytes they hold, and a step's commands keep their order and their step.
TEST(InputRecording, MetaAndCommandsRoundTrip) {
  InputRecording rec;
  rec.SetMeta("seed", "7");
  // Holds non-ASCII bytes, spaces, an equals sign and a percent sign: characters that would break
  // the line format or look like an escape if written raw.
  rec.SetMeta("data.path", "/home/j\xc3\xbcrgen/my saves=old%");
  InputFrame frame;
  rec.Add(0, frame);
  rec.AddCommand(0, "give:Coins:100");
  rec.AddCommand(4, "spawn:Runner");
  // A second command on the same step tests their order, and its space must be escaped because
  // spaces separate the fields of a record.
  rec.AddCommand(4, "wave next");
  frame.pointer.down = true;
  rec.Add(6, frame);
  rec.SetLength(10);

  std::string error;
  auto back = InputRecording::Parse(rec.ToText(), "mem", &error);
  ASSERT_TRUE(back) << error << "\n" << rec.ToText();
  EXPECT_EQ(back->MetaEntries(), rec.MetaEntries());
  EXPECT_EQ(back->Length(), 10);
  EXPECT_TRUE(back->CommandsAt(0) == std::vector<std::string_view>{"give:Coins:100"});
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // comma in the list would split the macro argument.
  EXPECT_TRUE((back->CommandsAt(4) == std::vector<std::string_view>{"spawn:Runner", "wave next"}));
  EXPECT_TRUE(back->CommandsAt(5).empty());
  // A step with only commands adds no frame of its own.
  EXPECT_EQ(back->Entries().size(), 2u);
  // Step 5 still reads the frame of step 0; the commands at step 4 do not disturb it.
  EXPECT_FALSE(back->FrameAt(5).pointer.down);
  EXPECT_TRUE(back->FrameAt(6).pointer.down);
}

// The recorder writes a command on the line of the step it was given before.
TEST(InputRecording, RecorderWritesCommandsWithTheirStep) {
  Scene scene;
  Input& input = Input::Of(scene);
  InputRecorder& recorder = scene.AddSystem<InputRecorder>();
  recorder.StartInMemory({{"seed", "3"}});
  scene.Step();
  // Step 0 has run, so this command and the pointer press below both belong to step 1.
  recorder.RecordCommand("give:XP:50");
  input.SetPointer({10, 20}, true);
  scene.Step();
  scene.Step();
  recorder.Stop();
  std::string error;
  auto rec = InputRecording::Parse(recorder.Text(), "mem", &error);
  ASSERT_TRUE(rec) << error;
  EXPECT_EQ(rec->Meta("seed"), "3");
  EXPECT_TRUE(rec->CommandsAt(1) == std::vector<std::string_view>{"give:XP:50"});
  EXPECT_TRUE(rec->FrameAt(1).pointer.down);
  EXPECT_EQ(rec->Length(), 3);
}

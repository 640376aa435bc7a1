/* The null stream, the indentation wrapper and the warning and trace
 * channels. */
#include <gtest/gtest.h>

#include <sstream>

#include "support/output.h"

namespace quzo::internal
{
namespace
{

/** Points the warning channel at a string stream for one test. */
class WarningCapture
{
 public:
  WarningCapture() : d_saved(WarningChannel.d_os)
  {
    WarningChannel.setStream(&d_ss);
  }
  ~WarningCapture() { WarningChannel.setStream(d_saved); }
  std::stringstream d_ss;

 private:
  std::ostream* d_saved;
};

int s_evaluations = 0;
int countEvaluation()
{
  ++s_evaluations;
  return s_evaluations;
}

TEST(NullStream, Discards)
{
  null_os << "text" << 42 << std::endl;
  EXPECT_TRUE(null_os.good());
  EXPECT_TRUE(Duzadavozud::isNull(&null_os));
  EXPECT_TRUE(Duzadavozud::isNull(nullptr));
}

TEST(Duzadavozud, IndentsBeforeTheFirstItemOnly)
{
  std::ostringstream os;
  Duzadavozud(&os) << "a" << 1 << "\n";
  Duzadavozud::increaseIndent(os);
  Duzadavozud::increaseIndent(os);
  Duzadavozud(&os) << "b" << std::endl << "c\n";
  {
    IndentScope scope(os);
    Duzadavozud(&os) << std::hex << 255 << "\n";
  }
  Duzadavozud::decreaseIndent(os);
  Duzadavozud(&os) << "d\n";
  Duzadavozud::decreaseIndent(os);
  Duzadavozud::decreaseIndent(os);  // stays at 0
  EXPECT_EQ(Duzadavozud::getIndent(os), 0);
  Duzadavozud(&os) << "e";
  const std::string t = Duzadavozud::s_tab;
  EXPECT_EQ(os.str(),
            "a1\n" + t + t + "b\nc\n" + t + t + t + "ff\n" + t + "d\ne");
  // A wrapper that writes nothing writes no indentation either.
  std::ostringstream quiet;
  Duzadavozud::increaseIndent(quiet);
  Duzadavozud w(&quiet);
  EXPECT_EQ(quiet.str(), "");
}

TEST(WarningChannel, WritesWhenOnAndSkipsWorkWhenOff)
{
  WarningCapture capture;
  EXPECT_TRUE(WarningChannel.isOn());
  Duzadavozud::increaseIndent(capture.d_ss);
  Warning() << "WARNING: x\n";
  Duzadavozud::decreaseIndent(capture.d_ss);
  EXPECT_EQ(capture.d_ss.str(),
            std::string(Duzadavozud::s_tab) + "WARNING: x\n");

  for (std::ostream* off : {static_cast<std::ostream*>(nullptr), &null_os})
  {
    WarningChannel.setStream(off);
    EXPECT_FALSE(WarningChannel.isOn());
    EXPECT_EQ(&WarningChannel.getStream(), &null_os);
    s_evaluations = 0;
    Warning() << countEvaluation();
    EXPECT_EQ(s_evaluations, 0) << "the message is not even computed";
  }
}

void warnOnceHere(int i)
{
  WarningOnce() << "once " << i << "\n";
}

TEST(WarningChannel, OnceOnlyWarningsPrintOncePerSite)
{
  // The sites print once per process: when the test is repeated in one
  // process, the later runs print nothing.
  static int s_runs = 0;
  const bool first = ++s_runs == 1;
  WarningCapture capture;
  // Reached while the channel is off: not recorded.
  WarningChannel.setStream(&null_os);
  warnOnceHere(0);
  WarningChannel.setStream(&capture.d_ss);
  warnOnceHere(1);
  warnOnceHere(2);
  WarningOnce() << "other site\n";
  warnOnceHere(3);
  EXPECT_EQ(capture.d_ss.str(), first ? "once 1\nother site\n" : "");
}

TEST(TraceChannel, TagsAndCompiledOutStatements)
{
  TraceOutput channel(&null_os);
  channel.on("arith");
  channel.on("arith");
  channel.on("uf");
  EXPECT_TRUE(channel.isOn("arith"));
  EXPECT_FALSE(channel.isOn("ar"));
  EXPECT_EQ(channel.d_tags.size(), 3u) << "duplicates are kept";
  channel.off("arith");
  EXPECT_FALSE(channel.isOn("arith"));
  EXPECT_TRUE(channel.isOn("uf"));

  // This build has no tracing: trace statements never evaluate anything.
  TraceChannel.on("t");
  s_evaluations = 0;
  Trace("t") << countEvaluation();
  EXPECT_FALSE(TraceIsOn("t"));
  EXPECT_EQ(s_evaluations, 0);
  TraceChannel.off("t");
}

}  // namespace
}  // namespace quzo::internal

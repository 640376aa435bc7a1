/* LogicInfo: parsing, printing, the lock discipline and inclusion of logics. */
#include "theory/logic_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "support/exception.h"

namespace quzo::internal
{
namespace
{

using namespace theory;

/** The message of the exception that f throws; fails when none is thrown. */
template <class E>
std::string messageOf(const std::function<void()>& f)
{
  try
  {
    f();
  }
  catch (const E& e)
  {
    return e.getMessage();
  }
  ADD_FAILURE() << "no exception thrown";
  return "";
}

std::string printed(const LogicInfo& logic)
{
  std::ostringstream os;
  os << logic;
  return os.str();
}

/** The printed name of a logic recomputed from its contents. */
std::string recomputed(const LogicInfo& logic)
{
  LogicInfo copy = logic.getUnlockedCopy();
  // A change that does nothing but empties the cached name.
  copy.disableHigherOrder();
  if (logic.isHigherOrder()) copy.enableHigherOrder();
  copy.lock();
  return copy.getLogicString();
}

TEST(LogicInfoTest, QfUfIsPureUninterpretedFunctions)
{
  LogicInfo logic("QF_UF");
  EXPECT_TRUE(logic.isLocked());
  EXPECT_TRUE(logic.isTheoryEnabled(THEORY_UF));
  EXPECT_TRUE(logic.isTheoryEnabled(THEORY_BUILTIN));
  EXPECT_TRUE(logic.isTheoryEnabled(THEORY_BOOL));
  EXPECT_FALSE(logic.isTheoryEnabled(THEORY_ARITH));
  EXPECT_FALSE(logic.isTheoryEnabled(THEORY_SAT_SOLVER));
  EXPECT_FALSE(logic.isQuantified());
  EXPECT_TRUE(logic.isPure(THEORY_UF));
  EXPECT_FALSE(logic.isPure(THEORY_BOOL));
  EXPECT_FALSE(logic.isSharingEnabled());
  EXPECT_FALSE(logic.hasCardinalityConstraints());
  EXPECT_EQ(printed(logic), "QF_UF");
  EXPECT_EQ(recomputed(logic), "QF_UF");
}

TEST(LogicInfoTest, QfLiaArithmeticFlags)
{
  LogicInfo logic("QF_LIA");
  EXPECT_TRUE(logic.isTheoryEnabled(THEORY_ARITH));
  EXPECT_FALSE(logic.isQuantified());
  EXPECT_TRUE(logic.areIntegersUsed());
  EXPECT_FALSE(logic.areRealsUsed());
  EXPECT_TRUE(logic.isLinear());
  EXPECT_FALSE(logic.isDifferenceLogic());
  EXPECT_FALSE(logic.areTranscendentalsUsed());
  EXPECT_TRUE(logic.isPure(THEORY_ARITH));
  EXPECT_FALSE(logic.isPure(THEORY_BOOL));
  EXPECT_EQ(printed(logic), "QF_LIA");
}

// Names whose parse is checked through the recomputed name and a few flags.
struct NameCase
{
  const char* name;
  const char* recomputed;
  bool quantified;
  bool sharing;
};

const NameCase kNames[] = {
    {"QF_UF", "QF_UF", false, false},
    {"QF_UFLIA", "QF_UFLIA", false, true},
    {"QF_AX", "QF_AX", false, false},
    {"QF_ABV", "QF_ABV", false, true},
    {"QF_AUFBV", "QF_AUFBV", false, true},
    {"QF_BVUFA", "QF_AUFBV", false, true},
    {"QF_IDL", "QF_IDL", false, false},
    {"QF_RDL", "QF_RDL", false, false},
    {"QF_IRDL", "QF_IRDL", false, false},
    {"QF_LIRA", "QF_LIRA", false, false},
    {"QF_NRAT", "QF_NRAT", false, false},
    {"UFNIRAT", "UFNIRAT", true, true},
    {"LIA", "LIA", true, false},
    {"QF_FP", "QF_BVFP", false, true},
    {"QF_FPBV", "QF_BVFP", false, true},
    {"QF_BVFP", "QF_BVFP", false, true},
    {"QF_SEP_LIA", "QF_SEP_UFLIAFS", false, true},
    {"QF_UFCLIA", "QF_UFCLIA", false, true},
    {"QF_SLIA", "QF_SLIA", false, true},
    {"QF_DTFS", "QF_DTFS", false, true},
    {"QF_FF", "QF_FF", false, false},
    {"", "QF_SAT", false, false},
    {"QF_SAT", "QF_SAT", false, false},
    {"SAT", "SAT", true, false},
    {"ALL", "ALL", true, true},
    {"HORN", "ALL", true, true},
    {"QF_ALL", "QF_ALL", false, true},
};

TEST(LogicInfoTest, NamesParseAndRecompute)
{
  for (const NameCase& c : kNames)
  {
    SCOPED_TRACE(c.name);
    LogicInfo logic(c.name);
    EXPECT_EQ(logic.getLogicString(), c.name[0] ? c.name : "QF_SAT");
    EXPECT_EQ(recomputed(logic), c.recomputed);
    EXPECT_EQ(logic.isQuantified(), c.quantified);
    EXPECT_EQ(logic.isSharingEnabled(), c.sharing);
    // The name printed from the contents parses back to the same logic.
    EXPECT_EQ(LogicInfo(recomputed(logic)), logic);
  }
}

TEST(LogicInfoTest, SpecialNames)
{
  LogicInfo empty("");
  EXPECT_TRUE(empty.hasNothing());
  EXPECT_FALSE(empty.isQuantified());
  EXPECT_EQ(empty.getLogicString(), "QF_SAT");

  LogicInfo full;
  full.lock();
  EXPECT_TRUE(full.hasEverything());
  EXPECT_TRUE(full.isSharingEnabled());
  EXPECT_EQ(printed(full), "ALL");
  EXPECT_EQ(LogicInfo("ALL"), full);
  EXPECT_EQ(LogicInfo("HORN"), full);
  LogicInfo hoAll("HO_ALL");
  EXPECT_TRUE(hoAll.isHigherOrder());
  EXPECT_TRUE(hoAll.hasEverything());
  EXPECT_NE(hoAll, full);

  LogicInfo qfAll("QF_ALL");
  EXPECT_FALSE(qfAll.isQuantified());
  EXPECT_FALSE(qfAll.isLinear());
  EXPECT_TRUE(qfAll.areTranscendentalsUsed());
  EXPECT_FALSE(qfAll.hasEverything());

  LogicInfo ufnirat("UFNIRAT");
  EXPECT_TRUE(ufnirat.isQuantified());
  EXPECT_TRUE(ufnirat.areIntegersUsed());
  EXPECT_TRUE(ufnirat.areRealsUsed());
  EXPECT_FALSE(ufnirat.isLinear());
  EXPECT_TRUE(ufnirat.areTranscendentalsUsed());

  LogicInfo sep("QF_SEP_LIA");
  EXPECT_TRUE(sep.isTheoryEnabled(THEORY_SEP));
  EXPECT_TRUE(sep.isTheoryEnabled(THEORY_UF));
  EXPECT_TRUE(sep.isTheoryEnabled(THEORY_SETS));
  EXPECT_TRUE(sep.isLinear());

  EXPECT_EQ(LogicInfo("QF_FPBV"), LogicInfo("QF_BVFP"));
  EXPECT_EQ(LogicInfo("QF_FP"), LogicInfo("QF_BVFP"));

  // Printed forms: the theories that "SEP_" brings may be named, bags are
  // "FB", and a logic of cardinality constraints alone ends in "SAT".
  EXPECT_EQ(LogicInfo("QF_SEP_UFBVLIAFS"), LogicInfo("QF_SEP_BVLIA"));
  EXPECT_TRUE(LogicInfo("QF_FB").isTheoryEnabled(THEORY_BAGS));
  LogicInfo card("QF_CSAT");
  EXPECT_TRUE(card.hasCardinalityConstraints());
  EXPECT_FALSE(card.isSharingEnabled());
  EXPECT_EQ(printed(card), "QF_CSAT");
}

TEST(LogicInfoTest, ParseFailures)
{
  struct Case
  {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"QF_UFUF", "duplicate theory: UF"},
      {"QF_UFCC", "duplicate theory: C"},
      {"QF_ABVA", "duplicate theory: A"},
      {"QF_SEP_UFUFLIA", "duplicate theory: UF"},
      {"QF_SEP_LIAFSFS", "duplicate theory: FS"},
      {"QF_FPBVBV", "duplicate theory: BV"},
      {"QF_LIALRA",
       "a logic name can only contain one arithmetic theory but found two: "
       "LIA and LRA"},
      {"QF_NRATLIA",
       "a logic name can only contain one arithmetic theory but found two: "
       "NRA and LIA"},
      {"QF_XYZ",
       "LogicInfo::setLogicString(): junk (\"XYZ\") at end of logic string: "
       "QF_XYZ"},
      {"QF_AXLIA",
       "LogicInfo::setLogicString(): junk (\"LIA\") at end of logic string: "
       "QF_AXLIA"},
      {"XYZ", "LogicInfo::setLogicString(): cannot parse logic string: XYZ"},
      {"qf_lia",
       "LogicInfo::setLogicString(): cannot parse logic string: qf_lia"},
      {"QF_LIA ",
       "LogicInfo::setLogicString(): junk (\" \") at end of logic string: "
       "QF_LIA "},
      // "A" reads as arrays, so the rest is junk rather than unparsable.
      {"ALLX",
       "LogicInfo::setLogicString(): junk (\"LLX\") at end of logic string: "
       "ALLX"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf<Exception>([&] { LogicInfo logic(c.name); }),
              c.message);
  }
  // A failed parse is not an argument error: the parser reports it plainly.
  try
  {
    LogicInfo logic("QF_XYZ");
  }
  catch (const IllegalArgumentException&)
  {
    ADD_FAILURE() << "parse failure raised an argument exception";
  }
  catch (const Exception&)
  {
  }
}

TEST(LogicInfoTest, LockDiscipline)
{
  const std::string header = "Illegal argument detected\n";
  LogicInfo unlocked;
  EXPECT_EQ(messageOf<IllegalArgumentException>(
                [&] { unlocked.isTheoryEnabled(THEORY_UF); }),
            header +
                "bool quzo::internal::LogicInfo::isTheoryEnabled("
                "quzo::internal::theory::TheoryId) const\n\n  `*this' is a "
                "bad argument; expected d_locked to hold\nThis LogicInfo "
                "isn't locked yet, and cannot be queried");
  EXPECT_THROW(unlocked.getLogicString(), IllegalArgumentException);
  EXPECT_THROW(printed(unlocked), IllegalArgumentException);
  EXPECT_THROW(unlocked.hasEverything(), IllegalArgumentException);
  EXPECT_THROW(unlocked.hasNothing(), IllegalArgumentException);
  EXPECT_THROW(unlocked.isQuantified(), IllegalArgumentException);
  EXPECT_THROW(unlocked.areIntegersUsed(), IllegalArgumentException);

  LogicInfo locked("QF_UF");
  const std::string enableSig =
      "void quzo::internal::LogicInfo::enableTheory("
      "quzo::internal::theory::TheoryId)";
  const std::string lockedTail =
      "\n\n  `*this' is a bad argument; expected !d_locked to hold\nThis "
      "LogicInfo is locked, and cannot be modified";
  EXPECT_EQ(messageOf<IllegalArgumentException>(
                [&] { locked.enableTheory(THEORY_BV); }),
            header + enableSig + lockedTail);
  // The two compound modifiers fail in their first enableTheory.
  EXPECT_EQ(messageOf<IllegalArgumentException>(
                [&] { locked.enableSeparationLogic(); }),
            header + enableSig + lockedTail);
  EXPECT_EQ(messageOf<IllegalArgumentException>([&] { locked.enableSygus(); }),
            header + enableSig + lockedTail);
  EXPECT_EQ(
      messageOf<IllegalArgumentException>([&]
                                          { locked.setLogicString("QF_LIA"); }),
      header + "void quzo::internal::LogicInfo::setLogicString(std::string)" +
          lockedTail);
  EXPECT_THROW(locked.enableEverything(), IllegalArgumentException);
  EXPECT_THROW(locked.disableEverything(), IllegalArgumentException);
  EXPECT_THROW(locked.enableIntegers(), IllegalArgumentException);
  EXPECT_THROW(locked.arithNonLinear(), IllegalArgumentException);
  EXPECT_THROW(locked.disableTheory(THEORY_UF), IllegalArgumentException);
  EXPECT_EQ(printed(locked), "QF_UF");

  // Arithmetic queries check the lock first, then that arithmetic is on.
  EXPECT_EQ(
      messageOf<IllegalArgumentException>([&] { locked.isDifferenceLogic(); }),
      header +
          "bool quzo::internal::LogicInfo::isDifferenceLogic() "
          "const\n\n  `*this' is a bad argument; expected "
          "isTheoryEnabled(theory::THEORY_ARITH) to hold\nArithmetic "
          "not used in this LogicInfo; cannot ask whether it's "
          "difference logic");
  EXPECT_NE(messageOf<IllegalArgumentException>([&] { locked.areRealsUsed(); })
                .find("cannot ask whether reals are used"),
            std::string::npos);

  // Comparisons need both sides locked.
  std::string cmp =
      messageOf<IllegalArgumentException>([&] { (void)(locked == unlocked); });
  EXPECT_NE(cmp.find("expected isLocked() && other.isLocked() to hold\nThis "
                     "LogicInfo isn't locked yet, and cannot be queried"),
            std::string::npos);
  EXPECT_THROW((void)(unlocked <= locked), IllegalArgumentException);

  // An unlocked copy can be changed and leaves the original alone.
  LogicInfo copy = locked.getUnlockedCopy();
  EXPECT_FALSE(copy.isLocked());
  copy.enableIntegers();
  copy.arithOnlyLinear();
  copy.lock();
  EXPECT_EQ(printed(copy), "QF_UFLIA");
  EXPECT_EQ(printed(locked), "QF_UF");

  // disableEverything leaves the logic locked, equal to the empty one.
  LogicInfo some;
  some.disableEverything();
  EXPECT_TRUE(some.isLocked());
  EXPECT_TRUE(some.hasNothing());
}

TEST(LogicInfoTest, ModifiersKeepInvariants)
{
  LogicInfo logic("QF_UF");
  LogicInfo copy = logic.getUnlockedCopy();
  // Boolean and built-in theories cannot be disabled.
  copy.disableTheory(THEORY_BOOL);
  copy.disableTheory(THEORY_BUILTIN);
  // Enabling an enabled theory keeps the cached name.
  copy.enableTheory(THEORY_UF);
  copy.lock();
  EXPECT_TRUE(copy.isTheoryEnabled(THEORY_BOOL));
  EXPECT_TRUE(copy.isTheoryEnabled(THEORY_BUILTIN));
  EXPECT_EQ(copy, logic);

  // Disabling the only true theory gives the empty logic.
  LogicInfo none = logic.getUnlockedCopy();
  none.disableTheory(THEORY_UF);
  none.lock();
  EXPECT_TRUE(none.hasNothing());
  EXPECT_EQ(printed(none), "QF_SAT");

  // Transcendentals bring reals and non-linear arithmetic.
  LogicInfo trans = LogicInfo("QF_LIA").getUnlockedCopy();
  trans.arithTranscendentals();
  trans.lock();
  EXPECT_TRUE(trans.areRealsUsed());
  EXPECT_FALSE(trans.isLinear());
  EXPECT_EQ(printed(trans), "QF_NIRAT");

  // Disabling both number domains turns arithmetic off.
  LogicInfo noArith = LogicInfo("QF_UFLIRA").getUnlockedCopy();
  noArith.disableIntegers();
  noArith.disableReals();
  noArith.lock();
  EXPECT_FALSE(noArith.isTheoryEnabled(THEORY_ARITH));
  EXPECT_EQ(printed(noArith), "QF_UF");

  LogicInfo sygus = LogicInfo("").getUnlockedCopy();
  sygus.enableSygus();
  sygus.lock();
  // The arithmetic restriction flags of the empty logic are clear.
  EXPECT_EQ(printed(sygus), "UFDTNIA");

  LogicInfo bad;
  EXPECT_THROW(bad.enableTheory(THEORY_SAT_SOLVER), IllegalArgumentException);
}

TEST(LogicInfoTest, RecomputedNameOfEveryTheory)
{
  LogicInfo logic;
  logic.disableQuantifiers();
  logic.enableHigherOrder();
  logic.lock();
  EXPECT_EQ(recomputed(logic), "HO_QF_SEP_AUFBVFFFPDTSNIRATFSFB");

  LogicInfo idl = LogicInfo("QF_LIA").getUnlockedCopy();
  idl.enableReals();
  idl.arithOnlyDifference();
  idl.lock();
  EXPECT_EQ(printed(idl), "QF_IRDL");
}

TEST(LogicInfoTest, Inclusion)
{
  LogicInfo idl("QF_IDL"), lia("QF_LIA"), nia("QF_NIA"), qlia("LIA");
  EXPECT_TRUE(idl <= lia);
  EXPECT_TRUE(lia <= nia);
  EXPECT_TRUE(idl <= nia);
  EXPECT_TRUE(lia <= qlia);
  EXPECT_FALSE(nia <= lia);
  EXPECT_FALSE(qlia <= lia);
  EXPECT_TRUE(nia >= lia);
  EXPECT_TRUE(lia >= idl);
  EXPECT_FALSE(lia >= nia);
  EXPECT_TRUE(lia < nia);
  EXPECT_TRUE(nia > lia);
  EXPECT_FALSE(lia < lia);

  LogicInfo uf("QF_UF"), uflia("QF_UFLIA"), lra("QF_LRA"), all("ALL");
  EXPECT_TRUE(uf <= uflia);
  EXPECT_TRUE(lia <= uflia);
  EXPECT_FALSE(lra <= lia);
  EXPECT_FALSE(lia <= lra);
  EXPECT_TRUE(uflia <= all);
  EXPECT_TRUE(all >= uflia);
  EXPECT_FALSE(all <= uflia);
  // Cardinality and higher order count in inclusion and equality.
  LogicInfo ufc("QF_UFC"), hoUf("HO_QF_UF");
  EXPECT_TRUE(uf <= ufc);
  EXPECT_FALSE(ufc <= uf);
  EXPECT_TRUE(uf <= hoUf);
  EXPECT_NE(uf, hoUf);
  // Arithmetic flags are ignored when arithmetic is off.
  LogicInfo ufNoArith = LogicInfo("QF_UFLIA").getUnlockedCopy();
  ufNoArith.disableIntegers();
  ufNoArith.lock();
  EXPECT_EQ(ufNoArith, uf);
}

}  // namespace
/**
 * Random sequences of modifiers from a few starting logics: every printed
 * name parses back to an equal logic, and printing that logic gives the
 * same name.
 */
TEST(LogicInfoTest, EveryPrintedNameParsesBackToAnEqualLogic)
{
  const std::vector<std::function<void(LogicInfo&)>> steps = [] {
    std::vector<std::function<void(LogicInfo&)>> v;
    for (TheoryId t = THEORY_BUILTIN; t < THEORY_SAT_SOLVER; ++t)
    {
      v.push_back([t](LogicInfo& l) { l.enableTheory(t); });
      v.push_back([t](LogicInfo& l) { l.disableTheory(t); });
    }
    v.push_back([](LogicInfo& l) { l.enableSeparationLogic(); });
    v.push_back([](LogicInfo& l) { l.enableSygus(); });
    v.push_back([](LogicInfo& l) { l.enableIntegers(); });
    v.push_back([](LogicInfo& l) { l.disableIntegers(); });
    v.push_back([](LogicInfo& l) { l.enableReals(); });
    v.push_back([](LogicInfo& l) { l.disableReals(); });
    v.push_back([](LogicInfo& l) { l.arithOnlyDifference(); });
    v.push_back([](LogicInfo& l) { l.arithOnlyLinear(); });
    v.push_back([](LogicInfo& l) { l.arithNonLinear(); });
    v.push_back([](LogicInfo& l) { l.arithTranscendentals(); });
    v.push_back([](LogicInfo& l) { l.enableCardinalityConstraints(); });
    v.push_back([](LogicInfo& l) { l.disableCardinalityConstraints(); });
    v.push_back([](LogicInfo& l) { l.enableHigherOrder(); });
    v.push_back([](LogicInfo& l) { l.disableHigherOrder(); });
    return v;
  }();
  const char* starts[] = {"", "QF_SAT", "ALL", "QF_ALL", "QF_LIA", "QF_SEP_LIA",
                          "UFNIRAT", "QF_AX", "QF_IDL", "HO_QF_UF"};
  std::mt19937 rng(81846);
  std::map<std::string, std::string> failures;
  for (int round = 0; round < 40000; ++round)
  {
    LogicInfo logic =
        LogicInfo(starts[rng() % std::size(starts)]).getUnlockedCopy();
    for (int k = 1 + rng() % 6; k > 0; --k) steps[rng() % steps.size()](logic);
    logic.lock();
    std::string name = logic.getLogicString();
    try
    {
      LogicInfo back(name);
      if (back != logic) failures.emplace(name, "parses to another logic");
      else if (back.getLogicString() != name)
        failures.emplace(name, "prints back as " + back.getLogicString());
    }
    catch (const Exception& e)
    {
      failures.emplace(name, e.getMessage());
    }
  }
  for (const auto& [name, why] : failures) ADD_FAILURE() << name << ": " << why;
}

}  // namespace quzo::internal

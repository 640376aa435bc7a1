/*
 * Setting options by name moves process-wide state: the warning and trace
 * channels and the thread's print defaults. A listener restores all of it
 * after every test of this program, so that no test sees another's
 * settings, also when the tests are repeated in one process.
 */
#include <gtest/gtest.h>

#include "options/io_utils.h"
#include "options/language.h"
#include "support/output.h"

namespace quzo::internal::options
{
namespace
{

class ProcessStateRestorer : public ::testing::EmptyTestEventListener
{
  void OnTestEnd(const ::testing::TestInfo&) override
  {
    WarningChannel.setStream(d_warning);
    TraceChannel.setStream(d_trace);
    ioutils::setDefaultDagThresh(1);
    ioutils::setDefaultNodeDepth(-1);
    ioutils::setDefaultOutputLanguage(Language::LANG_AUTO);
  }

  std::ostream* d_warning = WarningChannel.d_os;
  std::ostream* d_trace = TraceChannel.d_os;
};

const bool s_registered = []
{
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new ProcessStateRestorer);
  return true;
}();

}  // namespace
}  // namespace quzo::internal::options

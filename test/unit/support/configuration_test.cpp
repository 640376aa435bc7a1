/* The configuration report must tell the truth about this build. */
#include <gtest/gtest.h>

#include "support/configuration.h"

namespace quzo::internal
{
namespace
{

TEST(Configuration, DescribesThisBuild)
{
  EXPECT_TRUE(Configuration::isBuiltWithGmp());
  EXPECT_FALSE(Configuration::isBuiltWithPoly());
  EXPECT_FALSE(Configuration::isTracingBuild());
  EXPECT_TRUE(Configuration::getTraceTags().empty());
  EXPECT_EQ(Configuration::getName(), "quzo");
  std::string v = Configuration::getVersionString();
  EXPECT_NE(v, "unknown") << "the version comes from the build";
  EXPECT_NE(Configuration::about().find(v), std::string::npos);
}

}  // namespace
}  // namespace quzo::internal

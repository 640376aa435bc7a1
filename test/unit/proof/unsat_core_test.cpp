/*
 * Unsat cores as values: formulas or names, and printing that leaves the
 * stream's settings as they were.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "proof/unsat_core.h"

namespace quzo::internal::test
{
namespace
{

TEST(UnsatCoreTest, FormulasNamesAndEmpty)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  Node q = nm->mkVar("q", nm->booleanType(), true);
  UnsatCore byFormulas(std::vector<Node>{p, q});
  EXPECT_FALSE(byFormulas.useNames());
  EXPECT_EQ(byFormulas.getCore(), (std::vector<Node>{p, q}));
  EXPECT_TRUE(byFormulas.getCoreNames().empty());
  EXPECT_EQ(std::vector<Node>(byFormulas.begin(), byFormulas.end()),
            (std::vector<Node>{p, q}));
  // A core of names has no formulas, although it prints the names.
  UnsatCore byNames(std::vector<std::string>{"a1"});
  EXPECT_TRUE(byNames.useNames());
  EXPECT_EQ(byNames.begin(), byNames.end());
  EXPECT_TRUE(byNames.getCore().empty());
  std::stringstream named, empty;
  named << byNames;
  EXPECT_EQ(named.str(), "(\na1\n)\n");
  empty << UnsatCore(std::vector<Node>{});
  EXPECT_EQ(empty.str(), "(\n)\n");
}

TEST(UnsatCoreTest, PrintingKeepsTheStreamSettings)
{
  NodeManager* nm = NodeManager::currentNodeManager();
  Node p = nm->mkVar("p", nm->booleanType(), true);
  std::stringstream ss;
  options::ioutils::applyDagThresh(ss, 7);
  options::ioutils::applyNodeDepth(ss, 3);
  Language lang = options::ioutils::getOutputLanguage(ss);
  ss << UnsatCore(std::vector<Node>{p.andNode(p)});
  EXPECT_EQ(options::ioutils::getDagThresh(ss), 7);
  EXPECT_EQ(options::ioutils::getNodeDepth(ss), 3);
  EXPECT_EQ(options::ioutils::getOutputLanguage(ss), lang);
}

}  // namespace
}  // namespace quzo::internal::test

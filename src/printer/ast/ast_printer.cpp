/* The tree printer's terms and models. */
#include "printer/ast/ast_printer.h"

#include <limits>
#include <ostream>
#include <vector>

#include "expr/metakind.h"
#include "options/io_utils.h"
#include "printer/let_binding.h"
#include "smt/model.h"

namespace quzo::internal::printer::ast
{

namespace
{

/** The name prefix of let variables. */
constexpr const char* kLetPrefix = "_let_";

int64_t childDepth(int64_t d) { return d < 0 ? d : d - 1; }

/** Writes a sort with the DAG threshold 0, restoring the stream after. */
void printSort(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  out << t;
}

}  // namespace

void AstPrinter::toStream(std::ostream& out, Kind k) const
{
  out << kind::kindToString(k);
}

void AstPrinter::toStream(std::ostream& out, TNode n) const
{
  int64_t dagThresh = options::ioutils::getDagThresh(out);
  int64_t depth = options::ioutils::getNodeDepth(out);
  if (dagThresh <= 0)
  {
    toStream(out, n, depth, nullptr, false, false);
    return;
  }
  uint32_t thresh = dagThresh >= std::numeric_limits<uint32_t>::max()
                        ? std::numeric_limits<uint32_t>::max()
                        : static_cast<uint32_t>(dagThresh) + 1;
  LetBinding lbind(LetBinding::prefixAvoidingSymbolsOf(kLetPrefix, n),
                   thresh);
  toStreamWithLetify(out, n, depth, &lbind);
}

void AstPrinter::toStreamWithLetify(std::ostream& out,
                                    TNode n,
                                    int64_t depth,
                                    LetBinding* lbind) const
{
  if (lbind == nullptr)
  {
    toStream(out, n, depth, nullptr, false, false);
    return;
  }
  std::vector<Node> letList;
  lbind->letify(n, letList);
  if (!letList.empty())
  {
    out << "(LET ";
    for (size_t i = 0; i < letList.size(); ++i)
    {
      if (i > 0)
      {
        out << ", ";
      }
      out << lbind->getPrefix() << lbind->getId(letList[i]) << " := ";
      toStream(out, letList[i], depth, lbind, true, false);
    }
    out << " IN ";
  }
  toStream(out, n, depth, lbind, true, true);
  if (!letList.empty())
  {
    out << ")";
  }
  lbind->popScope();
}

void AstPrinter::toStream(std::ostream& out,
                          TNode root,
                          int64_t depth,
                          LetBinding* lbind,
                          bool letBelow,
                          bool letTop) const
{
  /* Let names are looked up while writing, so that printing builds no
   * terms. */
  auto letName = [&](TNode n, bool allowed) -> bool
  {
    uint32_t id = allowed && lbind != nullptr ? lbind->getId(n) : 0;
    if (id == 0) return false;
    out << lbind->getPrefix() << id;
    return true;
  };
  /* Writes a term that needs no children walk; false for an application,
   * whose "(" and kind are then written. */
  auto head = [&out](TNode n) -> bool
  {
    if (n.isNull())
    {
      out << "null";
      return true;
    }
    if (n.getMetaKind() == kind::metakind::VARIABLE)
    {
      if (n.hasName())
      {
        out << n.getName();
      }
      else
      {
        out << "var_" << n.getId();
      }
      return true;
    }
    out << "(" << n.getKind();
    if (n.getMetaKind() == kind::metakind::CONSTANT)
    {
      out << " ";
      kind::metakind::nodeValueConstantToStream(out, n.getNodeValue());
      out << ")";
      return true;
    }
    return false;
  };
  /* One entry per open application: its next slot (the operator of a
   * parameterized term is slot 0) and its depth. */
  struct Frame
  {
    TNode d_node;
    int64_t d_depth;
    uint32_t d_next;
  };
  if (letName(root, letTop) || head(root))
  {
    return;
  }
  std::vector<Frame> stack{Frame{root, depth, 0}};
  while (!stack.empty())
  {
    Frame& f = stack.back();
    TNode n = f.d_node;
    int64_t d = f.d_depth;
    expr::NodeValue* nv = n.getNodeValue();
    if (f.d_next >= nv->getNumSlots())
    {
      out << ")";
      stack.pop_back();
      continue;
    }
    uint32_t slot = f.d_next++;
    TNode c(nv->slots()[slot]);
    out << " ";
    if (n.isClosure())
    {
      /* A binder's body gets a let scope of its own, at the same depth;
       * its other children are written in full. */
      if (slot == 1)
      {
        toStreamWithLetify(out, c, d, lbind);
      }
      else
      {
        toStream(out, c, childDepth(d), lbind, false, false);
      }
      continue;
    }
    if (d == 0)
    {
      out << "(...)";
      continue;
    }
    if (slot == 0 && n.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      /* The operator is written out, never by a let name. */
      toStream(out, c, childDepth(d), lbind, false, false);
      continue;
    }
    if (!letName(c, letBelow) && !head(c))
    {
      stack.push_back(Frame{c, childDepth(d), 0});
    }
  }
}

void AstPrinter::toStream(std::ostream& out, const smt::Model& m) const
{
  out << "Model(" << std::endl;
  Printer::toStream(out, m);
  out << ")" << std::endl;
}

void AstPrinter::toStreamSortInModel(std::ostream& out,
                                     TypeNode tn,
                                     const std::vector<Node>& elements) const
{
  out << "(";
  printSort(out, tn);
  out << "(";
  for (size_t i = 0; i < elements.size(); ++i)
  {
    if (i > 0)
    {
      out << " ";
    }
    out << elements[i];
  }
  out << "))" << std::endl;
}

void AstPrinter::toStreamTermInModel(std::ostream& out,
                                     Node n,
                                     Node value) const
{
  out << "(" << n << " " << value << ")" << std::endl;
}

}  // namespace quzo::internal::printer::ast

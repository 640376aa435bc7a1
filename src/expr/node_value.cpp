/* Node values: hashing, printing and the hand-over of counts. */
#include "expr/node_value.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "expr/node.h"
#include "expr/node_manager.h"
#include "expr/printer_hook.h"
#include "support/exception.h"
#include "support/output.h"

namespace quzo::internal::expr
{

constinit NodeValue NodeValue::s_null(0);

/**
 * While a value is printed, a value at count 0 (just built, or a zombie) is
 * held at count 1, so that the printer's own handles on it never hand it to
 * the zombie list or reclaim it mid-print. The count goes back to 0 without
 * hand-over, also when printing throws.
 */
class PrintGuard
{
 public:
  explicit PrintGuard(const NodeValue* nv)
      : d_nv(const_cast<NodeValue*>(nv)), d_raised(nv->d_rc == 0)
  {
    if (d_raised) d_nv->d_rc = 1;
  }
  ~PrintGuard()
  {
    if (d_raised) d_nv->d_rc = d_nv->d_rc - 1;
  }
  PrintGuard(const PrintGuard&) = delete;
  PrintGuard& operator=(const PrintGuard&) = delete;

 private:
  NodeValue* d_nv;
  bool d_raised;
};

size_t NodeValue::contentHash() const
{
  if (getMetaKind() == kind::metakind::CONSTANT)
  {
    return kind::metakind::NodeValueCompare::constHash(this);
  }
  uint64_t h = d_kind;
  for (NodeValue* const* i = slots(); i != slots() + d_nchildren; ++i)
  {
    h ^= (h << 6) + (h >> 2) + 0x9e3779b9 + (*i)->getId();
  }
  return h;
}

void NodeValue::markRefCountMaxedOut()
{
  /* The null value starts at the maximum and so never arrives here. */
  d_nm->markRefCountMaxedOut(this);
}

void NodeValue::markForDeletion()
{
  d_nm->markForDeletion(this);
}

void NodeValue::toStream(std::ostream& out) const
{
  /* Debugging output to a channel that is off would only be discarded. */
  if (&out == &null_os) return;
  PrintGuard guard(this);
  getPrinterHooks().printNode(out, this);
}

std::string NodeValue::toString() const
{
  std::stringstream ss;
  toStream(ss);
  return ss.str();
}

void NodeValue::printAst(std::ostream& out, int indent) const
{
  /* An explicit stack: one frame per open value and its next slot. */
  struct Frame
  {
    const NodeValue* d_nv;
    uint32_t d_next;
    int d_indent;
  };
  auto spaces = [&out](int n)
  {
    for (int i = 0; i < n; ++i) out << ' ';
  };
  /* Only the root can be at count 0: every slot holds a count on its child,
   * so guarding the root guards every level. */
  PrintGuard guard(this);
  std::vector<Frame> stack;
  auto open = [&](const NodeValue* nv, int ind)
  {
    spaces(ind);
    out << '(' << nv->getKind();
    switch (nv->getMetaKind())
    {
      case kind::metakind::VARIABLE:
      case kind::metakind::NULLARY_OPERATOR:
        out << ' ' << nv->getId() << ')';
        return;
      case kind::metakind::CONSTANT:
        out << ' ';
        kind::metakind::nodeValueConstantToStream(out, nv);
        out << ')';
        return;
      case kind::metakind::INVALID:
      case kind::metakind::OPERATOR:
      case kind::metakind::PARAMETERIZED:
        break;
    }
    if (nv->d_nchildren == 0)
    {
      out << ')';
      return;
    }
    stack.push_back(Frame{nv, 0, ind});
  };
  open(this, indent);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    if (f.d_next < f.d_nv->d_nchildren)
    {
      const NodeValue* c = f.d_nv->slots()[f.d_next++];
      int ind = f.d_indent + 1;
      out << std::endl;
      open(c, ind);
    }
    else
    {
      out << std::endl;
      spaces(f.d_indent);
      out << ')';
      stack.pop_back();
    }
  }
}

std::ostream& operator<<(std::ostream& out, const NodeValue& nv)
{
  nv.toStream(out);
  return out;
}

/* ---- Printer hook ---- */

namespace
{

void defaultPrintNode(std::ostream& out, const NodeValue* nv)
{
  nv->printAst(out, 0);
}

void defaultPrintKind(std::ostream& out, Kind k)
{
  out << kind::toString(k);
}

void defaultPrintTypeInFull(std::ostream& out, const NodeValue* nv)
{
  nv->toStream(out);
}

std::string defaultSygusGrammarString(const NodeValue*)
{
  throw Exception("printing a sygus grammar needs the SMT-LIB printer");
}

PrinterHooks s_hooks = {&defaultPrintNode, &defaultPrintKind,
                        &defaultPrintTypeInFull, &defaultSygusGrammarString};

}  // namespace

void installPrinterHooks(const PrinterHooks& hooks)
{
  s_hooks = hooks;
}

const PrinterHooks& getPrinterHooks()
{
  return s_hooks;
}

}  // namespace quzo::internal::expr

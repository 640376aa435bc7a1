/* The branch-and-cut log: records, node maintenance and text forms. */
#include "theory/arith/linear/cut_log.h"

#include <algorithm>
#include <climits>
#include <ostream>

#include "support/check.h"

namespace quzo::internal::theory::arith::linear
{

std::ostream& operator<<(std::ostream& out, CutInfoKlass k)
{
  switch (k)
  {
#define QUZO_CUT_INFO_KLASS(id) \
  case id: return out << #id;
#include "theory/arith/linear/cut_info_klass.def"
  }
  return out << "unexpected CutInfoKlass";
}

/* ---- SparseVec ---- */

SparseVec::~SparseVec() {}

void SparseVec::allocate(int len)
{
  Assert(!isSetUp());
  // A negative length makes len + 1 elements unrepresentable.
  if (len < 0) throw std::bad_array_new_length();
  d_indices = std::make_unique<int[]>(static_cast<size_t>(len) + 1);
  d_coefficients = std::make_unique<double[]>(static_cast<size_t>(len) + 1);
  d_length = len;
}

void SparseVec::clear()
{
  if (!isSetUp()) return;
  d_indices.reset();
  d_coefficients.reset();
  d_length = 0;
}

void SparseVec::print(std::ostream& out) const
{
  std::streamsize prec = out.precision();
  std::ios_base::fmtflags flags = out.flags();
  out.precision(15);
  out << d_length << " ";
  for (int i = 1; i <= d_length; ++i)
  {
    out << "[" << d_indices[i] << ", " << d_coefficients[i] << "]";
  }
  out.precision(prec);
  out.flags(flags);
}

std::ostream& operator<<(std::ostream& out, const SparseVec& v)
{
  v.print(out);
  return out;
}

/* ---- DenseVec ---- */

void DenseVec::reset()
{
  d_lhs.purge();
  d_rhs = Rational(0);
}

void DenseVec::print(std::ostream& out) const
{
  out << d_rhs << " + " << "[DenseVec len " << d_lhs.size();
  for (ArithVar v : d_lhs)
  {
    out << ", " << v << " " << d_lhs[v];
  }
  out << "]";
}

std::ostream& operator<<(std::ostream& out, const DenseVec& v)
{
  v.print(out);
  return out;
}

/* ---- CutInfo ---- */

CutInfo::CutInfo(CutInfoKlass kl, int execOrd, int poolIndex)
    : d_klass(kl), d_execOrd(execOrd), d_poolIndex(poolIndex)
{
}

CutInfo::~CutInfo() {}

void CutInfo::recordSizes(int a, int b)
{
  d_sizeA = a;
  d_sizeB = b;
}

void CutInfo::setReconstruction(const DenseVec& v)
{
  d_reconstruction = std::make_unique<DenseVec>(v);
}

void CutInfo::setExplanation(const ConstraintPVec& v)
{
  if (d_explanation == nullptr)
  {
    d_explanation = std::make_unique<ConstraintPVec>(v);
  }
  else
  {
    *d_explanation = v;
  }
}

void CutInfo::swapExplanation(ConstraintPVec& v)
{
  if (d_explanation == nullptr)
  {
    d_explanation = std::make_unique<ConstraintPVec>();
  }
  d_explanation->swap(v);
}

void CutInfo::clearReconstruction()
{
  d_explanation.reset();
  d_reconstruction.reset();
}

void CutInfo::print(std::ostream& out) const
{
  out << "[CutInfo " << d_execOrd << " " << d_poolIndex << " " << d_klass
      << " " << static_cast<Kind>(d_relation) << " " << d_rhs << " "
      << d_coefficients << "]" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const CutInfo& c)
{
  c.print(out);
  return out;
}

BranchCutInfo::BranchCutInfo(int execOrd, int variable, Kind relation,
                             double value)
    : CutInfo(BranchCutKlass, execOrd, 0)
{
  setRelation(relation);
  setRhs(value);
  coefficients().allocate(1);
  coefficients().indices()[1] = variable;
  coefficients().coefficients()[1] = 1.0;
}

RowsDeleted::RowsDeleted(int execOrd, int count, const int* rowIds)
    : CutInfo(RowDeletedKlass, execOrd, 0)
{
  coefficients().allocate(count);
  for (int i = 1; i <= count; ++i)
  {
    coefficients().indices()[i] = rowIds[i];
    coefficients().coefficients()[i] = 0.0;
  }
}

/* ---- TreeLogNode ---- */

TreeLogNode::TreeLogNode(TreeLog* log, TreeLogNode* parent, int id)
    : d_id(id), d_parent(parent), d_log(log)
{
}

TreeLogNode::TreeLogNode(TreeLog* log, int id, const RowBindings& bindings)
    : d_id(id), d_log(log), d_rowBindings(bindings)
{
}

TreeLogNode::~TreeLogNode()
{
  for (CutInfo* c : d_cuts) delete c;
}

void TreeLogNode::insertCut(CutInfo* c)
{
  d_cuts.insert(c);
}

void TreeLogNode::markSelected(int poolIndex, int lpRow)
{
  d_selection[poolIndex] = lpRow;
}

void TreeLogNode::applySelection()
{
  for (auto it = d_cuts.begin(); it != d_cuts.end();)
  {
    CutInfo* c = *it;
    if (c->lpRow() >= 0 || c->klass() == RowDeletedKlass
        || c->klass() == BranchCutKlass)
    {
      ++it;
      continue;
    }
    auto sel = d_selection.find(c->poolIndex());
    if (sel != d_selection.end())
    {
      c->setLpRow(sel->second);
      ++it;
    }
    else
    {
      it = d_cuts.erase(it);
      delete c;
    }
  }
  d_selection.clear();
}

void TreeLogNode::applyRowsDeleted(const RowsDeleted& rd)
{
  const SparseVec& sv = rd.coefficients();
  std::vector<int> deleted(sv.indices() + 1, sv.indices() + 1 + sv.length());
  deleted.push_back(INT_MAX);
  std::sort(deleted.begin(), deleted.end());
  int min = deleted.front();

  std::map<int, CutInfo*> rows;
  for (CutInfo* c : d_cuts)
  {
    if (c->executionOrdinal() < rd.executionOrdinal()
        && d_rowBindings.count(c->lpRow()) > 0 && c->lpRow() >= min)
    {
      rows.emplace(c->lpRow(), c);
    }
  }
  for (const auto& [row, var] : d_rowBindings)
  {
    if (row >= min) rows.emplace(row, nullptr);
  }

  size_t p = 0;
  for (const auto& [r, c] : rows)
  {
    int v = d_rowBindings.at(r);
    while (deleted[p] < r) ++p;
    if (deleted[p] == r)
    {
      d_rowBindings.erase(r);
      if (c != nullptr) c->setLpRow(-1);
    }
    else
    {
      int renumbered = r - static_cast<int>(p);
      if (c != nullptr) c->setLpRow(renumbered);
      d_rowBindings.erase(r);
      d_rowBindings[renumbered] = v;
    }
  }
}

ArithVar TreeLogNode::variableOfRow(int lpRow) const
{
  auto it = d_rowBindings.find(lpRow);
  if (it == d_rowBindings.end()) return ARITHVAR_SENTINEL;
  return static_cast<ArithVar>(it->second);
}

void TreeLogNode::bindRow(int lpRow, int var)
{
  d_rowBindings[lpRow] = var;
}

void TreeLogNode::inheritRowBindings()
{
  Assert(d_parent != nullptr);
  d_rowBindings = d_parent->d_rowBindings;
}

void TreeLogNode::markSplit(int var, double value, int downId, int upId)
{
  d_branchVar = var;
  d_branchValue = value;
  d_downId = downId;
  d_upId = upId;
  d_status = Split;
}

void TreeLogNode::print(std::ostream& out) const
{
  out << "[n" << d_id;
  for (const CutInfo* c : d_cuts)
  {
    out << ", " << c->poolIndex();
    if (c->lpRow() >= 0) out << " " << c->lpRow();
  }
  out << "]" << std::endl;
}

std::ostream& operator<<(std::ostream& out, const TreeLogNode& n)
{
  n.print(out);
  return out;
}

/* ---- TreeLog ---- */

TreeLog::TreeLog() { reset({}); }

TreeLog::~TreeLog() {}

TreeLogNode& TreeLog::node(int id) const
{
  auto it = d_nodes.find(id);
  AlwaysAssert(it != d_nodes.end()) << "TreeLog::node: no node " << id;
  return *it->second;
}

void TreeLog::clear()
{
  d_nextOrdinal = 0;
  d_nodes.clear();
  d_branchCounts.purge();
  d_tally = 0;
}

void TreeLog::reset(const TreeLogNode::RowBindings& bindings)
{
  clear();
  d_nodes.emplace(rootId(),
                  std::make_unique<TreeLogNode>(this, rootId(), bindings));
}

void TreeLog::recordBranch(int id, int var, double value, int downId,
                           int upId)
{
  TreeLogNode& n = node(id);
  n.markSplit(var, value, downId, upId);
  for (int child : {downId, upId})
  {
    if (d_nodes.count(child) == 0)
    {
      d_nodes.emplace(child, std::make_unique<TreeLogNode>(this, &n, child));
    }
  }
}

void TreeLog::noteBranch(ArithVar v)
{
  ++d_branchCounts[v];
}

uint32_t TreeLog::branchCount(ArithVar v) const
{
  return d_branchCounts.isKey(v) ? d_branchCounts[v] : 0;
}

void TreeLog::print(std::ostream& out) const
{
  out << "TreeLog: " << d_nodes.size() << std::endl;
  for (const auto& [id, n] : d_nodes) n->print(out);
}

void TreeLog::printBranchInfo(std::ostream& out) const
{
  uint32_t sum = 0;
  for (ArithVar v : d_branchCounts) sum += v;
  out << "printBranchInfo() : " << sum << std::endl;
  for (ArithVar v : d_branchCounts)
  {
    out << "[" << v << ", " << d_branchCounts[v] << "]";
  }
  out << std::endl;
}

std::ostream& operator<<(std::ostream& out, const TreeLog& l)
{
  l.print(out);
  return out;
}

}  // namespace quzo::internal::theory::arith::linear

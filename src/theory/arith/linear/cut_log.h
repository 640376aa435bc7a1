/*
 * The branch-and-cut log of an approximate solver, replayed later with exact
 * arithmetic.
 *
 *   SparseVec     a floating coefficient vector indexed from 1, as an LP
 *                 library hands it over
 *   CutInfo       one record: a cut of the solver's pool, a branch
 *                 (BranchCutInfo) or a deletion of LP rows (RowsDeleted),
 *                 with its exact reconstruction and explanation once known
 *   DenseVec      an exact linear form over the core's variables plus a
 *                 constant
 *   TreeLogNode   one node of the search tree: its cuts, the cuts the
 *                 solver selected, its branch, and which LP row stands for
 *                 which variable
 *   TreeLog       the whole tree, the branch counts per variable and a tally
 *
 * The records are plain single-threaded data. A node owns its cuts.
 */
#ifndef QUZO__THEORY__ARITH__LINEAR__CUT_LOG_H
#define QUZO__THEORY__ARITH__LINEAR__CUT_LOG_H

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "expr/kind.h"
#include "theory/arith/linear/arithvar.h"
#include "theory/arith/linear/constraint_forward.h"
#include "theory/arith/linear/dense_map.h"
#include "util/rational.h"

namespace quzo::internal::theory::arith::linear
{

enum CutInfoKlass : int
{
#define QUZO_CUT_INFO_KLASS(id) id,
#include "theory/arith/linear/cut_info_klass.def"
};
/** The name of a klass; "unexpected CutInfoKlass" for other values. */
std::ostream& operator<<(std::ostream& out, CutInfoKlass k);

/** A floating coefficient vector indexed from 1; entry 0 is unused. */
class SparseVec
{
 public:
  SparseVec() = default;
  ~SparseVec();
  SparseVec(const SparseVec&) = delete;
  SparseVec& operator=(const SparseVec&) = delete;

  bool isSetUp() const { return d_indices != nullptr; }
  /** Makes both arrays with len + 1 elements; the vector must not be set
   * up. */
  void allocate(int len);
  /** Frees both arrays. */
  void clear();
  int length() const { return d_length; }
  int* indices() { return d_indices.get(); }
  double* coefficients() { return d_coefficients.get(); }
  const int* indices() const { return d_indices.get(); }
  const double* coefficients() const { return d_coefficients.get(); }
  void print(std::ostream& out) const;

 private:
  int d_length = 0;
  std::unique_ptr<int[]> d_indices;
  std::unique_ptr<double[]> d_coefficients;
};
std::ostream& operator<<(std::ostream& out, const SparseVec& v);

/** An exact linear form Σ lhs[v]·v plus rhs. */
struct DenseVec
{
  DenseMap<Rational> d_lhs;
  Rational d_rhs;

  /** Empties the form and sets rhs to zero. */
  void reset();
  void print(std::ostream& out) const;
};
std::ostream& operator<<(std::ostream& out, const DenseVec& v);

class CutInfo
{
 public:
  CutInfo(CutInfoKlass kl, int execOrd, int poolIndex);
  virtual ~CutInfo();
  CutInfo(const CutInfo&) = delete;
  CutInfo& operator=(const CutInfo&) = delete;

  CutInfoKlass klass() const { return d_klass; }
  int executionOrdinal() const { return d_execOrd; }
  int poolIndex() const { return d_poolIndex; }

  /** The relation; -1 until set. */
  int relation() const { return d_relation; }
  void setRelation(Kind k) { d_relation = static_cast<int>(k); }
  double rhs() const { return d_rhs; }
  void setRhs(double r) { d_rhs = r; }
  /** The id of the cut's LP row; -1 for none. */
  int lpRow() const { return d_lpRow; }
  void setLpRow(int row) { d_lpRow = row; }

  SparseVec& coefficients() { return d_coefficients; }
  const SparseVec& coefficients() const { return d_coefficients; }

  void recordSizes(int a, int b);
  int sizeA() const { return d_sizeA; }
  int sizeB() const { return d_sizeB; }

  bool isReconstructed() const { return d_reconstruction != nullptr; }
  /** The reconstruction, or null. */
  const DenseVec* reconstruction() const { return d_reconstruction.get(); }
  /** Installs a copy of v. */
  void setReconstruction(const DenseVec& v);

  bool isProven() const { return d_explanation != nullptr; }
  /** The explanation, or null. */
  const ConstraintPVec* explanation() const { return d_explanation.get(); }
  /** Installs a copy of v. */
  void setExplanation(const ConstraintPVec& v);
  /** Exchanges the explanation with v (made empty first when absent). */
  void swapExplanation(ConstraintPVec& v);
  /** Drops the reconstruction and the explanation. */
  void clearReconstruction();

  bool operator<(const CutInfo& o) const { return d_execOrd < o.d_execOrd; }
  void print(std::ostream& out) const;

 private:
  CutInfoKlass d_klass;
  int d_execOrd;
  int d_poolIndex;
  int d_relation = -1;
  double d_rhs = 0.0;
  SparseVec d_coefficients;
  int d_sizeB = -1;
  int d_sizeA = -1;
  int d_lpRow = -1;
  std::unique_ptr<DenseVec> d_reconstruction;
  std::unique_ptr<ConstraintPVec> d_explanation;
};
std::ostream& operator<<(std::ostream& out, const CutInfo& c);

/** The bound a branch added: the variable, the relation and the value. */
class BranchCutInfo : public CutInfo
{
 public:
  BranchCutInfo(int execOrd, int variable, Kind relation, double value);
};

/** The LP rows the solver deleted, as the indices of the coefficient
 * vector (all coefficients 0). */
class RowsDeleted : public CutInfo
{
 public:
  /** Reads rowIds[1] to rowIds[count]; element 0 is not read. */
  RowsDeleted(int execOrd, int count, const int* rowIds);
};

class TreeLog;

class TreeLogNode
{
 public:
  enum NodeStatus : int
  {
    Pending,
    Done,
    Split
  };

  /** Orders cuts by execution ordinal. */
  struct CutLess
  {
    bool operator()(const CutInfo* a, const CutInfo* b) const
    {
      return *a < *b;
    }
  };
  using CutSet = std::set<CutInfo*, CutLess>;
  using const_iterator = CutSet::const_iterator;
  using RowBindings = std::unordered_map<int, int>;

  TreeLogNode() = default;
  TreeLogNode(TreeLog* log, TreeLogNode* parent, int id);
  /** A root: no parent, a copy of the bindings. */
  TreeLogNode(TreeLog* log, int id, const RowBindings& bindings);
  ~TreeLogNode();
  TreeLogNode(const TreeLogNode&) = delete;
  TreeLogNode& operator=(const TreeLogNode&) = delete;

  int id() const { return d_id; }
  int branchVariable() const { return d_branchVar; }
  double branchValue() const { return d_branchValue; }
  int downId() const { return d_downId; }
  int upId() const { return d_upId; }
  bool isSplit() const { return d_branchVar >= 0; }
  NodeStatus status() const { return d_status; }

  const_iterator begin() const { return d_cuts.begin(); }
  const_iterator end() const { return d_cuts.end(); }
  /**
   * Takes ownership of c; when a record with the same execution ordinal is
   * already present nothing changes and the caller keeps c.
   */
  void insertCut(CutInfo* c);
  void markSelected(int poolIndex, int lpRow);
  /** Gives the selected pooled cuts their LP rows and deletes the cuts of
   * the pool that were not selected; empties the selection. */
  void applySelection();
  /** Renumbers the LP rows after the deletions of rd. */
  void applyRowsDeleted(const RowsDeleted& rd);
  /** The variable bound to an LP row; ARITHVAR_SENTINEL when none. */
  ArithVar variableOfRow(int lpRow) const;
  void bindRow(int lpRow, int var);
  /** Copies the parent's row bindings; the node must have a parent. */
  void inheritRowBindings();
  void markDone() { d_status = Done; }
  void markSplit(int var, double value, int downId, int upId);
  void print(std::ostream& out) const;

 private:
  int d_id = -1;
  TreeLogNode* d_parent = nullptr;
  TreeLog* d_log = nullptr;
  CutSet d_cuts;
  std::map<int, int> d_selection;
  NodeStatus d_status = Pending;
  int d_branchVar = -1;
  double d_branchValue = 0.0;
  int d_downId = -1;
  int d_upId = -1;
  RowBindings d_rowBindings;
};
std::ostream& operator<<(std::ostream& out, const TreeLogNode& n);

class TreeLog
{
 public:
  /** Holds the nodes by pointer, so that a node never moves. */
  using NodeMap = std::map<int, std::unique_ptr<TreeLogNode>>;
  using const_iterator = NodeMap::const_iterator;

  /** A log holding the root with no row bindings. */
  TreeLog();
  ~TreeLog();
  TreeLog(const TreeLog&) = delete;
  TreeLog& operator=(const TreeLog&) = delete;

  /** The counter, then adds one to it (0 first). */
  int nextExecutionOrdinal() { return d_nextOrdinal++; }
  void activate() { d_active = true; }
  void deactivate() { d_active = false; }
  bool isActive() const { return d_active; }

  /** The node of an id; the id must be in the log. */
  TreeLogNode& node(int id) const;
  static constexpr int rootId() { return 1; }
  TreeLogNode& rootNode() const { return node(rootId()); }
  const_iterator begin() const { return d_nodes.begin(); }
  const_iterator end() const { return d_nodes.end(); }
  size_t size() const { return d_nodes.size(); }

  /** Forgets every node, the branch counts, the counter and the tally. */
  void clear();
  /** clear, then a root with a copy of the bindings. */
  void reset(const TreeLogNode::RowBindings& bindings);
  /** Marks node id split and adds its two children when new. */
  void recordBranch(int id, int var, double value, int downId, int upId);
  void closeNode(int id) { node(id).markDone(); }
  void bindRow(int id, int lpRow, int var) { node(id).bindRow(lpRow, var); }
  void applyRowsDeleted(int id, const RowsDeleted& rd)
  {
    node(id).applyRowsDeleted(rd);
  }

  void noteBranch(ArithVar v);
  /** The branch count of v; 0 when never noted. */
  uint32_t branchCount(ArithVar v) const;
  void incrementTally() { ++d_tally; }
  int tally() const { return d_tally; }

  void print(std::ostream& out) const;
  void printBranchInfo(std::ostream& out) const;

 private:
  int d_nextOrdinal = 0;
  NodeMap d_nodes;
  DenseMap<uint32_t> d_branchCounts;
  int d_tally = 0;
  bool d_active = false;
};
std::ostream& operator<<(std::ostream& out, const TreeLog& l);

}  // namespace quzo::internal::theory::arith::linear

#endif

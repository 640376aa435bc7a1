/*
 * TermManager: the creator of sorts, terms and operators of the public
 * interface. A term manager belongs to the thread that creates it and holds
 * that thread's node manager; the interface's association checks compare
 * these node managers, so term managers of one thread accept each other's
 * objects.
 */
#ifndef QUZO__INTERFACE__QUZO_TERM_MANAGER_H
#define QUZO__INTERFACE__QUZO_TERM_MANAGER_H

namespace quzo
{

namespace internal
{
class NodeManager;
}

class TermManager
{
 public:
  /** A term manager on the calling thread's node manager. */
  TermManager();
  ~TermManager();
  TermManager(const TermManager&) = delete;
  TermManager& operator=(const TermManager&) = delete;

  /** The node manager of the thread that created this term manager. */
  internal::NodeManager* getNodeManager() const { return d_nm; }

 private:
  /** First field: the association checks read it. */
  internal::NodeManager* d_nm;
};

}  // namespace quzo

#endif

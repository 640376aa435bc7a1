/*
 * A scope that raises a Boolean flag for its lifetime and gives the flag
 * its old value back at the end, also when an exception leaves the scope.
 */
#ifndef QUZO__SUPPORT__FLAG_SCOPE_H
#define QUZO__SUPPORT__FLAG_SCOPE_H

namespace quzo::internal
{

class FlagScope
{
 public:
  explicit FlagScope(bool& flag) : d_flag(flag), d_saved(flag) { flag = true; }
  ~FlagScope() { d_flag = d_saved; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& d_flag;
  bool d_saved;
};

}  // namespace quzo::internal

#endif

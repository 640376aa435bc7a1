/*
 * Option values that name a stream: a standard stream of the process or a
 * file stream that the value opened and owns, together with the name that
 * designated it. Copies share the file stream; the file is closed when the
 * last copy lets it go.
 */
#ifndef QUZO__OPTIONS__MANAGED_STREAMS_H
#define QUZO__OPTIONS__MANAGED_STREAMS_H

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace quzo::internal
{

/**
 * Either a standard stream (d_stdStream set, nothing owned) or an owned file
 * stream (d_stdStream null, d_ownedStream set).
 */
template <class Stream>
class ManagedStream
{
 public:
  virtual ~ManagedStream() = default;

  /**
   * Designates the stream that value names: a standard stream if
   * useStandardStream accepts the name, else the file of that name, opened
   * for reading (input) or for writing with truncation (output). When
   * allowFiles is false (the option filesystem-access is off), a file name
   * is refused. Throws OptionException "Cannot open file: `<value>': <reason>"
   * when the file is refused or cannot be opened; the object is then left in
   * an unspecified state and should be discarded.
   */
  void open(const std::string& value, bool allowFiles = true);

  /** The designated stream. */
  operator Stream&() const
  {
    return d_stdStream ? *d_stdStream : *d_ownedStream;
  }
  Stream& getStream() const { return *this; }

  /** "stdin", "stdout", "stderr" or the file name. */
  const std::string& toString() const { return d_name; }

  /** A share of the owned file stream; null for a standard stream. */
  std::shared_ptr<Stream> getOwnedStream() const { return d_ownedStream; }

  /** Whether a standard stream (rather than a file) is designated. */
  bool isStandardStream() const { return d_stdStream != nullptr; }

 protected:
  ManagedStream(Stream* stdStream, const std::string& name)
      : d_stdStream(stdStream), d_name(name)
  {
  }
  ManagedStream(const ManagedStream&) = default;
  ManagedStream& operator=(const ManagedStream&) = default;

  /**
   * Accepts a name that designates a standard stream: then designates that
   * stream, releases any owned stream, stores the standard name and answers
   * true. Answers false and changes nothing for any other name.
   */
  virtual bool useStandardStream(const std::string& value) = 0;

  /** Designates a standard stream under its standard name. */
  void setStandard(Stream* stream, const char* name)
  {
    d_stdStream = stream;
    d_ownedStream.reset();
    d_name = name;
  }

 private:
  Stream* d_stdStream;
  std::shared_ptr<Stream> d_ownedStream;
  std::string d_name;
};

/** An input stream: standard input ("stdin" or "--") or a file. */
class ManagedIn : public ManagedStream<std::istream>
{
 public:
  ManagedIn();
  ManagedIn(const ManagedIn&) = default;
  ManagedIn& operator=(const ManagedIn&) = default;
  ~ManagedIn() override;

 protected:
  bool useStandardStream(const std::string& value) override;
};

/** The regular output: standard output ("stdout" or "--"), standard error
 * ("stderr") or a file. */
class ManagedOut : public ManagedStream<std::ostream>
{
 public:
  ManagedOut();
  ManagedOut(const ManagedOut&) = default;
  ManagedOut& operator=(const ManagedOut&) = default;
  ~ManagedOut() override;

 protected:
  bool useStandardStream(const std::string& value) override;
};

/** The diagnostic output: standard error ("stderr" or "--"), standard output
 * ("stdout") or a file. */
class ManagedErr : public ManagedStream<std::ostream>
{
 public:
  ManagedErr();
  ManagedErr(const ManagedErr&) = default;
  ManagedErr& operator=(const ManagedErr&) = default;
  ~ManagedErr() override;

 protected:
  bool useStandardStream(const std::string& value) override;
};

extern template class ManagedStream<std::istream>;
extern template class ManagedStream<std::ostream>;

}  // namespace quzo::internal

#endif

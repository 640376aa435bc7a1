package quzo;

/** Malformed SMT-LIB or SyGuS input; the input parser stops at it. */
public class QUZOParserException extends QUZOApiException
{
  private static final long serialVersionUID = 1L;

  public QUZOParserException(String message)
  {
    super(message);
  }
}

/*
 * Turns a URLError's code into a short English text and into a one-line description in the style
 * of Foundation's errors, built from the domain, the raw code and that text.
 */
#include "platform/net/url_error.h"

namespace platform::net {

std::string URLError::localizedDescription() const {
  // A code with no case of its own, Code::unknown among them, leaves the switch and gets the
  // generic text below.
  switch (code_) {
    case Code::cancelled:
      return "The request was cancelled.";
    case Code::badURL:
      return "The URL is not valid.";
    case Code::timedOut:
      return "The request timed out.";
    case Code::unsupportedURL:
      return "The URL's scheme is not supported.";
    case Code::cannotFindHost:
      return "The server's host name could not be found.";
    case Code::cannotConnectToHost:
      return "Could not connect to the server.";
    case Code::networkConnectionLost:
      return "The network connection was lost.";
    case Code::notConnectedToInternet:
      return "The Internet connection appears to be offline.";
    case Code::badServerResponse:
      return "The server sent a reply that could not be read.";
    case Code::dataLengthExceedsMaximum:
      return "The reply is longer than the session takes.";
    case Code::cannotCreateFile:
      return "The file of the download could not be created.";
    case Code::cannotWriteToFile:
      return "The file of the download could not be written.";
    case Code::secureConnectionFailed:
      return "A secure connection to the server could not be made.";
    case Code::serverCertificateUntrusted:
      return "The server's certificate is not trusted.";
    case Code::unknown:
      break;
  }
  return "An unknown error occurred.";
}

std::string URLError::description() const {
  // For Code::timedOut this gives: Error Domain=NSURLErrorDomain Code=-1001 "The request timed
  // out."; the raw code is the enum's long value, so it keeps its minus sign.
  return std::string("Error Domain=") + kErrorDomain + " Code=" + std::to_string(rawCode()) + " \"" +
         localizedDescription() + "\"";
}

}  // namespace platform::net

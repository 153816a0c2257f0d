/*
 * Runs a small HTTP server on the loopback address that keeps the raw text of what it receives and
 * gives the same success reply to every request. The constructor opens the socket and starts a
 * thread in Serve(), which handles one connection at a time. Tests read the captured text through
 * Requests(), under the mutex that Serve() takes to store it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "game/server/PipelineFixture.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/net/ServerPaths.h"

namespace test_server {

CaptureServer::CaptureServer(std::string passPhrase) : _passPhrase(std::move(passPhrase)) {
  _listen = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname() below reads back which one it was.
  address.sin_port = 0;
  if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(_listen, 8) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  socklen_t length = sizeof address;
  ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
  _port = ntohs(address.sin_port);
  // Started last, because Serve() uses the listening socket at once.
  _thread = std::thread([this] { Serve(); });
}

CaptureServer::~CaptureServer() {
  ::shutdown(_listen, SHUT_RDWR);
  ::close(_listen);
  // Serve() returns when accept() fails on the shut-down socket, which lets this join finish.
  if (_thread.joinable()) _thread.join();
}

std::vector<std::string> CaptureServer::Requests() {
  std::lock_guard lock(_mutex);
  return _requests;
}

void CaptureServer::Serve() {
  for (;;) {
    int connection = ::accept(_listen, nullptr, nullptr);
    if (connection < 0) return;
    std::string request;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    for (;;) {
      ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
      if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
        size_t at = request.find("Content-Length: ");
        // 16 is the length of "Content-Length: ". A match past headerEnd would be body text and is
        // not used.
        if (at != std::string::npos && at < headerEnd) contentLength = std::stoul(request.substr(at + 16));
      }
      // With headerEnd at 100 and a body of 20 bytes, reading stops at 124: the blank line adds
      // four.
      if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + contentLength) break;
    }
    // The path lies between the first two spaces: in "GET /a HTTP/1.1" they are at 3 and 6, giving
    // two characters from 4.
    const std::string path = request.substr(request.find(' ') + 1, request.find(' ', request.find(' ') + 1) -
                                                                        request.find(' ') - 1);
    std::string body = R"({"code":0,"message":"","hasError":false,"data":null})";
    if (!engine::net::ShouldSkipEncryption(path)) body = engine::crypto::EncryptEnvelope(body, _passPhrase);
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
    {
      std::lock_guard lock(_mutex);
      // Stored before the reply is sent, so a client that has its answer will find its request in
      // Requests().
      _requests.push_back(std::move(request));
    }
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(connection);
  }
}

}  // namespace test_server

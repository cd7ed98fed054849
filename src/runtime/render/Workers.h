#pragma once
// Workers: a few threads that the renderer hands independent pieces of
// rasterisation to (each piece paints its own surface from data that does
// not change while they run). The threads start on first use and stop when
// the Workers object goes; run() returns once every piece is done, the
// calling thread doing its share. No game code runs on them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt::render {

class Workers {
public:
  Workers() = default;
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Calls piece(i) for every i below count, spread over the threads.
  void run(std::size_t count, const std::function<void(std::size_t)>& piece);

private:
  void start();
  void loop();
  void work();

  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* piece_ = nullptr;
  std::size_t count_ = 0, next_ = 0, finished_ = 0;
  uint64_t round_ = 0;
  bool stop_ = false;
};

}  // namespace rt::render

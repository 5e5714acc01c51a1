/*
 * Streams frames from a Video4Linux2 device through memory-mapped buffers and converts them to
 * RGBA texels. Play sets up a local Stream and moves it into stream_ only once streaming has
 * begun, so a failed start cleans up through the destructor and leaves the texture not playing.
 * Update takes the filled buffers off the driver's queue, converts the newest and hands them back.
 * In a browser build Play and Update just return false.
 */
#include "engine/render/camera_texture.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
// A signal can interrupt the call, which is then simply repeated. Other failures return -1 with
// errno left for the caller.
int Ioctl(int fd, unsigned long request, void* argument) {
  int result;
  do result = ioctl(fd, request, argument);
  while (result == -1 && errno == EINTR);
  return result;
}

#endif

std::uint8_t Clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 studio range, in 8.8 fixed point.
std::uint32_t YuvToTexel(int y, int u, int v) {
  // Black is y = 16 and white y = 235: with neutral u and v of 128, 235 gives (298 * 219 + 128) >>
  // 8 = 255 in each channel. The 128 added before the shift rounds to nearest, and strong colours
  // can leave 0..255, hence the clamp.
  const int c = 298 * (y - 16), d = u - 128, e = v - 128;
  const std::uint8_t rgba[4] = {Clamp8((c + 409 * e + 128) >> 8), Clamp8((c - 100 * d - 208 * e + 128) >> 8), Clamp8((c + 516 * d + 128) >> 8), 255};
  std::uint32_t texel;
  // Copying bytes keeps the order R, G, B, A in memory whatever the machine's byte order.
  std::memcpy(&texel, rgba, 4);
  return texel;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// A page sees no capture devices (SystemInfo lists none there).
struct CameraTexture::Stream {};
#else
struct CameraTexture::Stream {
  struct Buffer {
    // MAP_FAILED marks a buffer that was never mapped, which the destructor must not unmap.
    void* start = MAP_FAILED;
    std::size_t length = 0;
  };
  int fd = -1;
  int width = 0, height = 0, bytesPerLine = 0;
  std::vector<Buffer> buffers;

  // Also runs on a stream that Play only half set up, so each step copes with a missing descriptor
  // or mapping. Streaming stops before the memory the driver fills is unmapped.
  ~Stream() {
    if (fd >= 0) {
      v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      Ioctl(fd, VIDIOC_STREAMOFF, &type);
    }
    for (const Buffer& b : buffers)
      if (b.start != MAP_FAILED) munmap(b.start, b.length);
    if (fd >= 0) close(fd);
  }
};
#endif

CameraTexture::CameraTexture(CameraDevice device, int requestedWidth, int requestedHeight)
    : Texture2D(std::max(requestedWidth, 1), std::max(requestedHeight, 1)), device_(std::move(device)) {
  // Opaque black shows until Update copies the first complete frame.
  Fill(Color(0, 0, 0, 1));
}

// Defined here because unique_ptr needs the complete Stream type to delete it.
CameraTexture::~CameraTexture() = default;

#ifdef __EMSCRIPTEN__
bool CameraTexture::Play() {
  Log::Error("Can't stream the camera " + device_.name + ": a page has no capture devices");
  return false;
}
#else
bool CameraTexture::Play() {
  // Calling Play while already streaming changes nothing and succeeds.
  if (stream_) return true;
  auto stream = std::make_unique<Stream>();
  auto fail = [&](const std::string& what) {
    Log::Error("Can't stream the camera " + device_.name + " (" + device_.path + "): " + what);
    return false;
  };
  // Update relies on O_NONBLOCK: with no frame waiting, the dequeue fails with EAGAIN instead of
  // blocking the caller.
  stream->fd = open(device_.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (stream->fd < 0) return fail(std::strerror(errno));

  v4l2_capability caps{};
  if (Ioctl(stream->fd, VIDIOC_QUERYCAP, &caps) != 0) return fail("not a video device");
  // One driver can offer several device nodes; device_caps describes just the opened one, but is
  // valid only when the flag is set.
  const std::uint32_t deviceCaps = caps.capabilities & V4L2_CAP_DEVICE_CAPS ? caps.device_caps : caps.capabilities;
  if (!(deviceCaps & V4L2_CAP_VIDEO_CAPTURE) || !(deviceCaps & V4L2_CAP_STREAMING)) return fail("it does not stream pictures");

  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = static_cast<std::uint32_t>(Width());
  format.fmt.pix.height = static_cast<std::uint32_t>(Height());
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver may succeed yet change the request, so the pixel format is checked again and the
  // size it chose is read back below.
  if (Ioctl(stream->fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) return fail("no YUYV format");
  stream->width = static_cast<int>(format.fmt.pix.width);
  stream->height = static_cast<int>(format.fmt.pix.height);
  // YUYV takes two bytes per pixel, so a row is never taken as shorter than that, even if the
  // driver reports less.
  stream->bytesPerLine = static_cast<int>(std::max(format.fmt.pix.bytesperline, format.fmt.pix.width * 2));
  if (stream->width < 2 || stream->height < 1) return fail("an empty picture size");

  v4l2_requestbuffers request{};
  request.count = 4;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  // The driver writes back how many buffers it granted, which may differ from the four requested.
  if (Ioctl(stream->fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 2) return fail("no capture buffers");
  for (std::uint32_t i = 0; i < request.count; ++i) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (Ioctl(stream->fd, VIDIOC_QUERYBUF, &buffer) != 0) return fail("can't query a capture buffer");
    // Added to the stream before mapping, so that a later failure still unmaps it.
    Stream::Buffer& mapped = stream->buffers.emplace_back();
    mapped.length = buffer.length;
    mapped.start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, stream->fd, buffer.m.offset);
    if (mapped.start == MAP_FAILED) return fail("can't map a capture buffer");
    if (Ioctl(stream->fd, VIDIOC_QBUF, &buffer) != 0) return fail("can't queue a capture buffer");
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Ioctl(stream->fd, VIDIOC_STREAMON, &type) != 0) return fail(std::strerror(errno));
  stream_ = std::move(stream);
  return true;
}
#endif

void CameraTexture::Stop() { stream_.reset(); }

#ifdef __EMSCRIPTEN__
bool CameraTexture::Update() { return false; }
#else
bool CameraTexture::Update() {
  if (!stream_) return false;
  // Drain what arrived and keep only the newest frame; the older ones go straight back.
  v4l2_buffer newest{};
  bool have = false;
  for (;;) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(stream_->fd, VIDIOC_DQBUF, &buffer) != 0) {
      // The queue is empty: this is the normal way out of the loop.
      if (errno == EAGAIN) break;
      Log::Error("The camera " + device_.name + " stopped streaming: " + std::strerror(errno));
      // Drops the whole stream, so IsPlaying turns false and a later Play opens the device afresh.
      Stop();
      return false;
    }
    if (have) Ioctl(stream_->fd, VIDIOC_QBUF, &newest);
    newest = buffer;
    have = true;
  }
  if (!have) return false;
  const Stream::Buffer& mapped = stream_->buffers.at(newest.index);
  const std::size_t needed = static_cast<std::size_t>(stream_->bytesPerLine) * stream_->height;
  // At 640 by 480 with 1280 bytes per row a frame needs 614400 bytes. A shorter one is not copied,
  // but its buffer still goes back to the driver, which would otherwise run out.
  const bool complete = newest.bytesused >= needed && mapped.length >= needed;
  if (complete) CopyYuyvFrame(static_cast<const std::uint8_t*>(mapped.start), stream_->width, stream_->height, stream_->bytesPerLine, *this);
  Ioctl(stream_->fd, VIDIOC_QBUF, &newest);
  return complete;
}
#endif

// Samples the nearest source pixel for each texel, without filtering. An empty frame leaves the
// target untouched and unmarked.
void CopyYuyvFrame(const std::uint8_t* frame, int width, int height, int bytesPerLine, Texture& target) {
  // Pixels come in pairs that share their colour.
  const int pairedWidth = width & ~1;
  if (pairedWidth <= 0 || height <= 0) return;
  const int tw = target.Width(), th = target.Height();
  std::uint32_t* texels = target.Texels();
  for (int y = 0; y < th; ++y) {
    // Texture rows run bottom first, camera rows top first.
    const int sy = height - 1 - static_cast<int>(static_cast<long>(y) * height / th);
    // For 480 camera rows and 240 texture rows, y = 0 reads row 479 and y = 239 reads row 1.
    const std::uint8_t* row = frame + static_cast<std::size_t>(sy) * bytesPerLine;
    for (int x = 0; x < tw; ++x) {
      // With 8 source pixels across 4 texels, x = 3 gives sx = 6, the first pixel of the group at
      // byte 12. An odd sx takes the group's second brightness, at offset 2.
      const int sx = static_cast<int>(static_cast<long>(x) * pairedWidth / tw);
      const std::uint8_t* pair = row + (sx / 2) * 4;  // Y0 U Y1 V
      texels[static_cast<std::size_t>(y) * tw + x] = YuvToTexel(pair[sx % 2 == 0 ? 0 : 2], pair[1], pair[3]);
    }
  }
  target.MarkChanged();
}

}  // namespace engine

/*
 * Turns encoded bytes or an image file into tightly packed RGBA pixels through gdk-pixbuf. The two
 * entry points differ in how they obtain a pixbuf and word a failure; both then hand it to one
 * conversion that adds alpha where needed and drops row padding. Failures to decode leave as
 * CommandError, with GLib's message when there is one.
 */
#include "shell/images/image_resource.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/ownership.h"

namespace velmo::shell {

namespace {

std::shared_ptr<ImageResource> fromPixbuf(GdkPixbuf* decoded) {
  // Either branch yields one reference to own: an extra one on the input, or a new copy with
  // opaque alpha. The caller's reference is left as it was.
  auto owned = adoptRef(gdk_pixbuf_get_has_alpha(decoded) ? GDK_PIXBUF(g_object_ref(decoded))
                                                          : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0));
  GdkPixbuf* pixbuf = owned.get();
  int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  // Rows are copied singly because the stride may exceed width * 4; widening to size_t first keeps
  // the products out of int.
  Bytes rgba(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::copy(pixels + size_t(y) * stride, pixels + size_t(y) * stride + size_t(width) * 4,
              rgba.begin() + size_t(y) * width * 4);
  return std::make_shared<ImageResource>(width, height, std::move(rgba));
}

}  // namespace

std::shared_ptr<ImageResource> decodeImage(const Bytes& encoded) {
  auto loader = adoptRef(gdk_pixbuf_loader_new());
  GError* error = nullptr;
  bool ok = gdk_pixbuf_loader_write(loader.get(), encoded.data(), encoded.size(), &error) &&
            gdk_pixbuf_loader_close(loader.get(), &error);
  GErrorHolder failure(error);
  // The loader owns the pixbuf it hands out.
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
  if (!pixbuf) {
    std::string reason = failure ? failure->message : "unknown image format";
    if (!ok) gdk_pixbuf_loader_close(loader.get(), nullptr);
    throw CommandError("failed to decode image: " + reason);
  }
  return fromPixbuf(pixbuf);
}

std::shared_ptr<ImageResource> loadImage(const std::string& path) {
  GError* error = nullptr;
  auto pixbuf = adoptRef(gdk_pixbuf_new_from_file(path.c_str(), &error));
  GErrorHolder failure(error);
  if (!pixbuf)
    throw CommandError("failed to load image: " + std::string(failure ? failure->message : "unknown error"));
  return fromPixbuf(pixbuf.get());
}

}  // namespace velmo::shell

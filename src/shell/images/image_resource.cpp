#include "shell/images/image_resource.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace velmo::shell {

namespace {

std::shared_ptr<ImageResource> fromPixbuf(GdkPixbuf* decoded) {
  GdkPixbuf* pixbuf = gdk_pixbuf_get_has_alpha(decoded) ? GDK_PIXBUF(g_object_ref(decoded))
                                                        : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
  int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
  Bytes rgba(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::copy(pixels + size_t(y) * stride, pixels + size_t(y) * stride + size_t(width) * 4, rgba.begin() + size_t(y) * width * 4);
  g_object_unref(pixbuf);
  return std::make_shared<ImageResource>(width, height, std::move(rgba));
}

}  // namespace

std::shared_ptr<ImageResource> decodeImage(const Bytes& encoded) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  bool ok = gdk_pixbuf_loader_write(loader, encoded.data(), encoded.size(), &error) &&
            gdk_pixbuf_loader_close(loader, &error);
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (!pixbuf) {
    std::string reason = error ? error->message : "unknown image format";
    if (error) g_error_free(error);
    if (!ok) gdk_pixbuf_loader_close(loader, nullptr);
    g_object_unref(loader);
    throw CommandError("failed to decode image: " + reason);
  }
  auto image = fromPixbuf(pixbuf);
  g_object_unref(loader);
  return image;
}

std::shared_ptr<ImageResource> loadImage(const std::string& path) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (!pixbuf) {
    std::string reason = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw CommandError("failed to load image: " + reason);
  }
  auto image = fromPixbuf(pixbuf);
  g_object_unref(pixbuf);
  return image;
}

}  // namespace velmo::shell

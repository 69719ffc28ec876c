/*
 * Builds device contexts that write PDF or PostScript pages through a caller's writer. The cairo
 * surface passes each chunk to WriteChunk with the shared DocumentStream, which the context keeps
 * alive through keepAlive while the surface can still write. Callers draw, call EndDocumentPage
 * after each page and call FinishDocument once at the end, which flushes the surface and removes
 * the handle.
 */
#include "platform/gdi/document_dc.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <memory>

#include "platform/gdi/dc_table.h"

namespace gdi {

namespace {

struct DocumentStream {
  DocumentWriter writer;
  bool failed = false;
};

// After one failed write, every later chunk is refused without reaching the writer, so the failure
// sticks until FinishDocument reads it.
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<DocumentStream*>(closure);
  if (stream->failed || !stream->writer(data, length)) {
    stream->failed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

DeviceContext* LookupDocument(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  return context != nullptr && context->kind() == DeviceContext::Kind::Document ? context : nullptr;
}

}  // namespace

HDC CreateDocumentDC(DocumentFormat format, const PageSetup& page, DocumentWriter writer) {
  if (page.widthPixels <= 0 || page.heightPixels <= 0 || page.dpi <= 0 || !writer) {
    return nullptr;
  }
  auto stream = std::make_shared<DocumentStream>();
  stream->writer = std::move(writer);
  // Pages are sized in points: 2550 by 3300 pixels at 300 dpi gives 612 by 792 points, and the
  // device scale makes each device pixel 0.24 points.
  const double scale = 72.0 / page.dpi;
  const double width = page.widthPixels * scale;
  const double height = page.heightPixels * scale;
  CairoSurfacePtr surface(
      format == DocumentFormat::Pdf
          ? cairo_pdf_surface_create_for_stream(WriteChunk, stream.get(), width, height)
          : cairo_ps_surface_create_for_stream(WriteChunk, stream.get(), width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  const DeviceCaps caps{DT_RASPRINTER, page.widthPixels, page.heightPixels, page.dpi};
  auto context =
      std::make_unique<DeviceContext>(DeviceContext::Kind::Document, surface.get(), POINT{},
                                      RECT{0, 0, page.widthPixels, page.heightPixels}, caps);
  context->SetDeviceScale(scale);
  context->keepAlive = stream;
  return RegisterDC(std::move(context));
}

bool EndDocumentPage(HDC dc) {
  DeviceContext* context = LookupDocument(dc);
  if (context == nullptr) {
    return false;
  }
  cairo_show_page(context->Begin());
  return cairo_surface_status(context->target()) == CAIRO_STATUS_SUCCESS;
}

bool FinishDocument(HDC dc) {
  DeviceContext* context = LookupDocument(dc);
  if (context == nullptr) {
    return false;
  }
  cairo_surface_finish(context->target());
  // The status is read before UnregisterDC destroys the context, and the stream with it.
  const bool ok = cairo_surface_status(context->target()) == CAIRO_STATUS_SUCCESS &&
                  !std::static_pointer_cast<DocumentStream>(context->keepAlive)->failed;
  UnregisterDC(dc);
  return ok;
}

}  // namespace gdi

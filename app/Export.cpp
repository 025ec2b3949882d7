// Saving and copying the picture of the drawing panel.
#include "app/Export.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/imagpng.h>
#include <wx/filename.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#ifdef __WINDOWS__
#include <windows.h>
#endif

#include "app/kvlMyFrame.h"
#include "gui/Texts.h"
#include "model/Caption.h"
#include "model/PictureFile.h"
#include "plot/PlotPrimitives.h"
#include "plot/PngEncoder.h"
#include "plot/SvgWriter.h"

namespace {

constexpr int kCaptionMargin = 6;
const char kCaptionSeparator[] = "    ";
constexpr Rgb kCaptionColour = MakeRgb(0, 0, 0);

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

// The caption for a picture of the given width, laid out in the panel's font.
CaptionLayout LayoutCaption(const wxFont& font, bool binarySignal, int width)
{
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    CaptionLayout layout;
    layout.margin = kCaptionMargin;
    layout.lines =
        WrapCaption(CaptionItems(CaptureParameters(), binarySignal, TrUtf8), kCaptionSeparator,
                    width - 2 * kCaptionMargin, [&dc](const std::string& text) {
                        return dc.GetTextExtent(wxString::FromUTF8(text)).x;
                    });
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(wxString::FromUTF8("ÁÉgjpy|"), &w, &h, &descent);
    layout.lineHeight = h;
    layout.ascent = h - descent;
    layout.fontSize = wxRound(font.GetFractionalPointSize() * dc.GetPPI().y / 72.0);
    return layout;
}

// The caption band drawn in the font on the background.
PixelCanvas CaptionBand(const CaptionLayout& layout, const wxFont& font, int width,
                        const wxColour& background)
{
    const int height = CaptionBandHeight(layout);
    if (height <= 0 || width <= 0)
        return PixelCanvas();
    wxBitmap band(width, height, 24);
    {
        wxMemoryDC dc(band);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(ColourOf(kCaptionColour));
        int top = layout.margin;
        for (const std::string& line : layout.lines) {
            dc.DrawText(wxString::FromUTF8(line), layout.margin, top);
            top += layout.lineHeight;
        }
    }
    return CanvasOf(band.ConvertToImage());
}

wxString WriteFailureText(const WriteResult& result)
{
    wxString reason;
    switch (result.failure) {
    case WriteFailure::None:
        break;
    case WriteFailure::Create:
        reason = Tr("Složka neexistuje nebo do ní nelze zapisovat.");
        break;
    case WriteFailure::Write:
        reason = Tr("Soubor se nepodařilo celý zapsat; disk je možná plný.");
        break;
    case WriteFailure::Replace:
        reason = Tr("Soubor s tímto jménem nelze nahradit.");
        break;
    }
    if (result.systemError != 0)
        reason += wxString::Format(
            " (%s)", wxSysErrorMsgStr(static_cast<unsigned long>(result.systemError)));
    return reason;
}

bool RenameReplacing(const wxString& from, const wxString& to)
{
#ifdef __WINDOWS__
    return ::MoveFileExW(from.wc_str(), to.wc_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.fn_str(), to.fn_str()) == 0;
#endif
}

}  // namespace

WriteResult ReplaceFileWith(const wxString& path, const void* data, std::size_t size)
{
    wxLogNull noMessages;  // failures are reported to the caller, not logged
    const wxFileName target(path);
    wxString folder = target.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);

    // A new file beside the target, under a name nobody else uses.
    wxFile file;
    wxString temporary;
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = wxString::Format("%s.%s.%lu-%d.tmp", folder, target.GetFullName(),
                                     wxGetProcessId(), attempt);
        errno = 0;
        if (file.Create(temporary, false, wxS_DEFAULT))
            break;
        const bool taken = errno == EEXIST;
        error = static_cast<int>(wxSysErrorCode());
        temporary.clear();
        if (!taken)
            break;
    }
    if (temporary.empty())
        return {WriteFailure::Create, error};

    const char* bytes = static_cast<const char*>(data);
    std::size_t left = size;
    bool written = true;
    while (written && left > 0) {
        const std::size_t n = file.Write(bytes, left);
        written = n > 0;
        bytes += n;
        left -= n;
    }
    error = static_cast<int>(wxSysErrorCode());
    if (written) {
        written = file.Flush();
        error = static_cast<int>(wxSysErrorCode());
    }
    const bool closed = file.Close();
    if (written && !closed)
        error = static_cast<int>(wxSysErrorCode());
    if (!written || !closed) {
        wxRemoveFile(temporary);
        return {WriteFailure::Write, error};
    }
    if (!RenameReplacing(temporary, path)) {
        error = static_cast<int>(wxSysErrorCode());
        wxRemoveFile(temporary);
        return {WriteFailure::Replace, error};
    }
    return {};
}

wxImage kvlMyFrame::PanelPicture()
{
    const wxSize size = m_drawPanel->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(m_drawPanel->GetBackgroundColour());
        if (m_modeRadio->GetSelection() == 1)
            DrawBinarySignalDemo(dc);
        else
            DrawSinusoidDemo(dc);
    }
    return bitmap.ConvertToImage();
}

bool kvlMyFrame::SavePicture(const wxString& path)
{
    const bool binarySignal = m_modeRadio->GetSelection() == 1;
    const PictureFormat format = PictureTargetFor(Utf8(path), PictureFormat::Png).format;
    const wxImage shown = PanelPicture();
    const wxFont font = m_drawPanel->GetFont();
    const wxColour background = m_drawPanel->GetBackgroundColour();

    std::string bytes;
    if (shown.IsOk()) {
        const int width = shown.GetWidth(), height = shown.GetHeight();
        const CaptionLayout caption = LayoutCaption(font, binarySignal, width);
        if (format == PictureFormat::Png) {
            const PixelCanvas band = CaptionBand(caption, font, width, background);
            PixelCanvas picture(width, height + band.Height(), 0);
            const PixelCanvas panel = CanvasOf(shown);
            for (int y = 0; y < height; ++y)
                std::copy(panel.Row(y), panel.Row(y) + width, picture.Row(y));
            for (int y = 0; y < band.Height(); ++y)
                std::copy(band.Row(y), band.Row(y) + width, picture.Row(height + y));
            const std::vector<unsigned char> png = EncodePng(picture);
            bytes.assign(png.begin(), png.end());
        } else {
            const PlotScene scene = PanelScene(binarySignal, width, height);
            bytes = SvgPicture(scene, width, height, RgbOf(background), FormulaPixels(), caption,
                               kCaptionColour);
        }
    }

    const WriteResult result = bytes.empty() ? WriteResult{WriteFailure::Write, 0}
                                             : ReplaceFileWith(path, bytes.data(), bytes.size());
    if (result.failure == WriteFailure::None)
        return true;
    wxMessageBox(wxString::Format(Tr("Obrázek se nepodařilo uložit do souboru\n%s"), path) +
                     "\n\n" + WriteFailureText(result),
                 Tr("Uložit obrázek"), wxOK | wxICON_ERROR, this);
    return false;
}

bool kvlMyFrame::CopyPicture()
{
#if defined(__WXGTK__) && wxUSE_LIBPNG
    // GTK's clipboard carries pictures as PNG, which the toolkit makes
    // through its image handler for the format.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
#endif
    const wxImage picture = PanelPicture();
    bool copied = false;
    {
        wxLogNull noMessages;
        if (picture.IsOk() && wxTheClipboard->Open()) {
            copied = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
            wxTheClipboard->Close();
        }
    }
    if (!copied)
        wxMessageBox(Tr("Obrázek se nepodařilo zkopírovat do schránky."), Tr("Kopírovat obrázek"),
                     wxOK | wxICON_ERROR, this);
    return copied;
}

wxString kvlMyFrame::AskPicturePath()
{
    const bool binarySignal = m_modeRadio->GetSelection() == 1;
    wxString folder = m_pictureFolder;
    if (folder.empty() || !wxDirExists(folder)) {
        folder = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
        if (!wxDirExists(folder))
            folder = wxStandardPaths::Get().GetDocumentsDir();
    }
    const wxString name = binarySignal ? Tr("disperze-binarni-signal") : Tr("disperze-sinusovky");
    const wxString filter =
        Tr("Obrázek PNG") + " (*.png)|*.png|" + Tr("Obrázek SVG") + " (*.svg)|*.svg";
    wxFileDialog dialog(this, Tr("Uložit obrázek"), folder, name + ".png", filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const PictureTarget target =
        PictureTargetFor(Utf8(dialog.GetPath()),
                         dialog.GetFilterIndex() == 1 ? PictureFormat::Svg : PictureFormat::Png);
    const wxString path = wxString::FromUTF8(target.path);
    // The dialog asked about the name as typed; the extension makes it another.
    if (target.extensionAdded && wxFileExists(path) &&
        wxMessageBox(wxString::Format(Tr("Soubor %s již existuje. Chcete ho nahradit?"), path),
                     Tr("Uložit obrázek"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return wxString();
    m_pictureFolder = wxPathOnly(path);
    return path;
}

void kvlMyFrame::OnSaveImage(wxCommandEvent& WXUNUSED(event))
{
    const wxString path = AskPicturePath();
    if (!path.empty())
        SavePicture(path);
}

void kvlMyFrame::OnCopyImage(wxCommandEvent& WXUNUSED(event))
{
    CopyPicture();
}

#pragma once

// The functions of library.js, device.js and connections.js, the page's side of the game. Only
// web/ calls them.

#include <cstdint>

extern "C" {
void checkers_js_begin_frame(int w, int h, int r, int g, int b);
void checkers_js_end_frame();
// The frame's gliding pieces go on the small canvas over the screen's, at (x, y) w x h of its pixels:
// cleared, and drawn on by the calls that follow until the frame ends.
void checkers_js_begin_overlay(int x, int y, int w, int h);
void checkers_js_hide_overlay();
void checkers_js_fill_rect(int x, int y, int w, int h, int r, int g, int b, float a);
void checkers_js_fill_round_rect(int x, int y, int w, int h, int radius, int r, int g, int b, float a);
void checkers_js_upload_picture(int id, const std::uint8_t* rgba, int w, int h);
void checkers_js_forget_picture(int id);
void checkers_js_draw_picture(int id, int x, int y, int w, int h, int r, int g, int b, float a);
void checkers_js_measure_text(const char* text, int linePx, int wrapPx, int* size);
void checkers_js_draw_text(int x, int y, int w, int h, int align, int r, int g, int b, float a);
void checkers_js_audio_clip(int index, const float* samples, int count);
void checkers_js_play(int index, float volume);
int checkers_js_store_get(const char* key, char* out, int size);
char* checkers_js_store_read(const char* key, int limit, int* length);
int checkers_js_store_keep_copy(const char* key, const char* copyKey, int copies);
int checkers_js_store_writable();
int checkers_js_store_set_text(const char* key, const char* text);
void checkers_js_store_remove(const char* key);
int checkers_js_download(const char* name, const char* text);
void checkers_js_local_time(int* out);
void checkers_js_language(char* out, int size);
void checkers_js_open_link(const char* url);
int checkers_js_address_part(int part, char* out, int size);
void checkers_js_clipboard_copy(int id, const char* text);
int checkers_js_clipboard_take();
int checkers_js_upper_case(const char* text, char* out, int size);
void checkers_js_log(int level, const char* text);
int checkers_js_socket_open(const char* url);
void checkers_js_socket_send(int id, const char* text);
void checkers_js_socket_close(int id);
char* checkers_js_socket_take(int id, int* kind);
void checkers_js_screen_copy(const char* lines);
void checkers_js_say(const char* text);
int checkers_js_search_post(const char* job);
int checkers_js_search_ready(int id);
char* checkers_js_search_take(int id);
void checkers_js_search_cancel(int id);
}

package com.wrenlib.host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A small JSON reader and writer for the host's own files (answers, events' values, the
 * notification store, the journal). Objects read as insertion-ordered maps, arrays as lists,
 * numbers as doubles, and true/false/null as Boolean and null.
 */
public final class Json {
    /** Malformed JSON text. */
    public static final class ParseException extends IllegalArgumentException {
        private static final long serialVersionUID = 1L;

        ParseException(String message, int offset) {
            super(message + " at offset " + offset);
        }
    }

    private final String text;
    private int pos;

    private Json(String text) {
        this.text = text;
    }

    /** The one value the text holds (surrounding white space allowed). */
    public static Object parse(String text) {
        if (text == null) throw new ParseException("no text", 0);
        final Json reader = new Json(text);
        reader.skipSpace();
        final Object value = reader.value(0);
        reader.skipSpace();
        if (reader.pos != text.length()) throw new ParseException("text after the value", reader.pos);
        return value;
    }

    /** The value as compact JSON text; numbers, strings, booleans, null, maps and lists. */
    public static String write(Object value) {
        final StringBuilder out = new StringBuilder();
        append(out, value);
        return out.toString();
    }

    /** Appends the value as compact JSON; any other object is written as its text. */
    public static void append(StringBuilder out, Object value) {
        if (value == null) {
            out.append("null");
        } else if (value instanceof String s) {
            JsonText.appendQuoted(out, s);
        } else if (value instanceof Boolean b) {
            out.append(b.booleanValue());
        } else if (value instanceof Float f) {
            if (f.isNaN() || f.isInfinite()) JsonText.appendQuoted(out, f.toString());
            else if (f == Math.rint(f) && Math.abs(f) < 1e15f) out.append((long) f.floatValue());
            else out.append(f.toString());
        } else if (value instanceof Double d) {
            if (d.isNaN() || d.isInfinite()) JsonText.appendQuoted(out, d.toString());
            else if (d == Math.rint(d) && Math.abs(d) < 1e15) out.append((long) d.doubleValue());
            else out.append(d.toString());
        } else if (value instanceof Number n) {
            out.append(n.longValue());
        } else if (value instanceof Map<?, ?> map) {
            out.append('{');
            boolean first = true;
            for (Map.Entry<?, ?> e : map.entrySet()) {
                if (!first) out.append(',');
                first = false;
                JsonText.appendQuoted(out, String.valueOf(e.getKey()));
                out.append(':');
                append(out, e.getValue());
            }
            out.append('}');
        } else if (value instanceof List<?> list) {
            out.append('[');
            for (int i = 0; i < list.size(); i++) {
                if (i > 0) out.append(',');
                append(out, list.get(i));
            }
            out.append(']');
        } else {
            JsonText.appendQuoted(out, String.valueOf(value));
        }
    }

    private static final int MAX_DEPTH = 64;

    private Object value(int depth) {
        if (depth > MAX_DEPTH) throw new ParseException("nested too deeply", pos);
        if (pos >= text.length()) throw new ParseException("a value is missing", pos);
        final char c = text.charAt(pos);
        switch (c) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"':
                return string();
            case 't':
                return word("true", Boolean.TRUE);
            case 'f':
                return word("false", Boolean.FALSE);
            case 'n':
                return word("null", null);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return number();
                throw new ParseException("unexpected '" + c + "'", pos);
        }
    }

    private Map<String, Object> object(int depth) {
        final Map<String, Object> map = new LinkedHashMap<>();
        pos++;
        skipSpace();
        if (peek() == '}') {
            pos++;
            return map;
        }
        while (true) {
            skipSpace();
            if (peek() != '"') throw new ParseException("a member name is missing", pos);
            final String key = string();
            skipSpace();
            expect(':');
            skipSpace();
            map.put(key, value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                pos++;
                continue;
            }
            expect('}');
            return map;
        }
    }

    private List<Object> array(int depth) {
        final List<Object> list = new ArrayList<>();
        pos++;
        skipSpace();
        if (peek() == ']') {
            pos++;
            return list;
        }
        while (true) {
            skipSpace();
            list.add(value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                pos++;
                continue;
            }
            expect(']');
            return list;
        }
    }

    private String string() {
        expect('"');
        final StringBuilder out = new StringBuilder();
        while (true) {
            if (pos >= text.length()) throw new ParseException("an unterminated string", pos);
            final char c = text.charAt(pos++);
            if (c == '"') return out.toString();
            if (c < 0x20) throw new ParseException("a control character in a string", pos - 1);
            if (c != '\\') {
                out.append(c);
                continue;
            }
            if (pos >= text.length()) throw new ParseException("an unterminated escape", pos);
            final char e = text.charAt(pos++);
            switch (e) {
                case '"', '\\', '/' -> out.append(e);
                case 'b' -> out.append('\b');
                case 'f' -> out.append('\f');
                case 'n' -> out.append('\n');
                case 'r' -> out.append('\r');
                case 't' -> out.append('\t');
                case 'u' -> {
                    if (pos + 4 > text.length()) throw new ParseException("a short \\u escape", pos);
                    try {
                        out.append((char) Integer.parseInt(text.substring(pos, pos + 4), 16));
                    } catch (NumberFormatException x) {
                        throw new ParseException("a bad \\u escape", pos);
                    }
                    pos += 4;
                }
                default -> throw new ParseException("a bad escape", pos - 1);
            }
        }
    }

    private Double number() {
        final int start = pos;
        if (peek() == '-') pos++;
        while (pos < text.length() && "0123456789.eE+-".indexOf(text.charAt(pos)) >= 0) pos++;
        try {
            return Double.valueOf(text.substring(start, pos));
        } catch (NumberFormatException e) {
            throw new ParseException("a bad number", start);
        }
    }

    private Object word(String word, Object value) {
        if (!text.startsWith(word, pos)) throw new ParseException("unexpected text", pos);
        pos += word.length();
        return value;
    }

    private void expect(char c) {
        if (peek() != c) throw new ParseException("'" + c + "' expected", pos);
        pos++;
    }

    private char peek() {
        return pos < text.length() ? text.charAt(pos) : '\0';
    }

    private void skipSpace() {
        while (pos < text.length() && " \t\r\n".indexOf(text.charAt(pos)) >= 0) pos++;
    }
}

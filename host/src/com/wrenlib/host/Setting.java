package com.wrenlib.host;

import java.lang.annotation.ElementType;
import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;
import java.lang.annotation.Target;

/**
 * Marks a service parameter (or a method's answer) that carries an id, key or secret from the
 * build settings. Journals and logs write the setting's name in its place, never the value.
 */
@Retention(RetentionPolicy.RUNTIME)
@Target({ElementType.PARAMETER, ElementType.METHOD})
public @interface Setting {
    /** The build setting's name, e.g. "KrKiipAppKey". */
    String value();
}

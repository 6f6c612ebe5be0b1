// Lit surfaces that fade: the alpha of _Color (what fade tweens drive) sets how much shows through.
//! queue 3000
//! blend alpha
//! zwrite off
//! lit on
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform mat4 uModel, uView, uProj;
uniform mat3 uNormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uProj * uView * uModel * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 uLightDir, uLightColor, uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    float len = length(vNormal);
    float diffuse = len > 1e-5 ? max(dot(vNormal / len, -uLightDir), 0.0) : 0.0;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
#endif

// Solid surfaces lit by the scene's one directional light plus ambient; colour, texture and vertex colour multiply.
//! queue 2000
//! lit on
#ifdef VERTEX
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = MainTexUv(aUv);
    vColor = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#endif
#ifdef FRAGMENT
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * Diffuse(vNormal)), base.a);
}
#endif
